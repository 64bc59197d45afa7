#pragma once

#include "core/events/quest_events.h"
#include "engine/render/color.h"
#include "engine/scene/event.h"

#include <string>

namespace greyfen {

class ActiveTool;
class AnomalyBase;
class Artifact;
class NPC;
class PerkSlot;

/// The game's bus of news between parts that do not know each other: buttons, shooting, the progress bar,
/// speech, the character log, deaths, players joining, night and day, the detector game, perks and tasks. It
/// is local to this client; a listener that must show something to the other players of a room sends it on
/// itself.
///
/// Each Send... operation calls the listeners of its event in the order in which they were added, with its
/// arguments as they are, and does nothing without listeners. A listener that is added twice runs twice; a
/// removal takes out its newest entry; a listener whose receiver is gone is skipped and dropped. Listeners
/// added or removed during a raise count from the next one. Pointers may be absent and are handed on as they
/// are, valid for the raise only.
class GlobalEvents final {
public:
    GlobalEvents() = delete;

    static inline engine::Event<Artifact*, AnomalyBase*> OnDetectorGameStrated;
    static inline engine::Event<> OnDetectorGameEnded;
    static inline engine::Event<int, bool> OnCantShoot;  ///< timeToWait in whole seconds, isUsing
    static inline engine::Event<> OnCanShoot;
    static inline engine::Event<> OnUse;
    static inline engine::Event<> OnFireButtonUp;
    static inline engine::Event<> OnFireButtonDown;
    static inline engine::Event<> OnToolInteractionButtonUp;
    static inline engine::Event<> OnToolInteractionButtonDown;
    static inline engine::Event<> OnInteractionButtonDown;
    static inline engine::Event<PerkSlot*> OnPerkSlotDragged;
    static inline engine::Event<ActiveTool*> OnSendActiveTool;  ///< nothing raises it
    static inline engine::Event<> OnTasksChanged;
    static inline engine::Event<NPC*> onEnemyDead;
    static inline engine::Event<> OnNewPlayerJoined;
    static inline engine::Event<> OnNightTime;
    static inline engine::Event<> OnDayTime;
    static inline engine::Event<> OnActivePerkChanged;
    static inline engine::Event<int> OnStartProgressBar;           ///< duration in whole seconds
    static inline engine::Event<const std::string&, float> OnSay;  ///< text, duration in seconds
    static inline engine::Event<const std::string&, engine::Color> OnCharacterLog;
    /// The player's status for the chat (wounded, looting after a revive, ...), as its number.
    static inline engine::Event<int> OnChatStatus;

    /// The one quest event hub: always there, never replaced.
    static ::greyfen::QuestEvents& QuestEvents();

    static void SendOnDetectorGameStarted(Artifact* artifact, AnomalyBase* anomalyBase) {
        OnDetectorGameStrated.Raise(artifact, anomalyBase);
    }
    static void SendOnDetectorGameEnded() { OnDetectorGameEnded.Raise(); }
    /// Blocks shooting for a while: raises OnCantShoot, then always OnStartProgressBar with the same time.
    static void SendOnCantShoot(int timeToWait, bool isUsing) {
        OnCantShoot.Raise(timeToWait, isUsing);
        OnStartProgressBar.Raise(timeToWait);
    }
    static void SendOnCanShoot() { OnCanShoot.Raise(); }
    static void SendOnUse() { OnUse.Raise(); }
    static void SendOnFireButtonUp() { OnFireButtonUp.Raise(); }
    static void SendOnFireButtonDown() { OnFireButtonDown.Raise(); }
    static void SendOnToolInteractionUp() { OnToolInteractionButtonUp.Raise(); }
    static void SendOnToolInteractionDown() { OnToolInteractionButtonDown.Raise(); }
    static void SendOnInteractionButtonDown() { OnInteractionButtonDown.Raise(); }
    static void SendOnPerkSlotDragged(PerkSlot* perkSlot) { OnPerkSlotDragged.Raise(perkSlot); }
    static void SendOnTaskChaged() { OnTasksChanged.Raise(); }
    /// Raises onEnemyDead. A death replayed to a player who joins a room later is raised too (the boss
    /// counters count it), with EnemyDeathReplayed set meanwhile: that kill was made before this player
    /// came, so whoever counts kills for the player (the quests) skips it.
    static void SendOnEnemyDead(NPC* npc, bool replayed = false) {
        const bool outer = enemyDeathReplayed_;
        enemyDeathReplayed_ = replayed;
        onEnemyDead.Raise(npc);
        enemyDeathReplayed_ = outer;
    }
    static bool EnemyDeathReplayed() { return enemyDeathReplayed_; }
    static void SendOnNewPlayerJoined() { OnNewPlayerJoined.Raise(); }
    static void SendOnNightTime() { OnNightTime.Raise(); }
    static void SendOnDayTime() { OnDayTime.Raise(); }
    static void SendOnActivePerkChanged() { OnActivePerkChanged.Raise(); }
    static void SendStartProgressBar(int duration) { OnStartProgressBar.Raise(duration); }
    static void SendOnSay(const std::string& text, float duration) { OnSay.Raise(text, duration); }
    static void SendOnChatStatus(int status) { OnChatStatus.Raise(status); }
    static void SendOnCharacterLog(const std::string& text, engine::Color color) { OnCharacterLog.Raise(text, color); }

private:
    static inline bool enemyDeathReplayed_ = false;
};

}  // namespace greyfen
