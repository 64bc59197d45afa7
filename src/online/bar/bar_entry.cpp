/*
 * Guards the bar's entrance: a use passes the readiness, offline, money and level checks in turn,
 * and only then starts the shared Transition, with the scene name itself as the location key.
 */
#include "online/bar/bar_entry.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "online/exits/leaving.h"
#include "player/stats/player_stats.h"
#include "quests/dialogue/dialogue_bubble_npc.h"

namespace greyfen {

void BarEntry::Describe(engine::Schema<BarEntry>& schema) {
    DescribeDoor(schema);
    schema.Optional("connectedBubbleDialogue", &BarEntry::connectedBubbleDialogue);
    schema.Optional("connectedBubbleDialogue2", &BarEntry::connectedBubbleDialogue2);
}

void BarEntry::OnCreate() { StartRoutine(BecomeReady(kReadySeconds)); }

void BarEntry::Use(Character*) {
    if (!isReady || entering_) return;
    if (leaving::Connected()) {
        GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.NeedToDisconnect"));
        return;
    }
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // Both limits are inclusive: exactly 50000 rubles at level 30 passes.
    const bool poor = stats->Bruble.Value() < kMinRubles;
    const bool young = stats->characterLevel < kMinLevel;
    if (poor)
        if (auto* bubble = connectedBubbleDialogue.Get())
            bubble->PlayDialogue(L::Localize("JEvents.ProhibitionMoney"), kRefusalSeconds);
    // Not an else, so a player with 40000 rubles at level 29 hears both refusals before the return
    // below.
    if (young)
        if (auto* bubble = connectedBubbleDialogue2.Get())
            bubble->PlayDialogue(L::Localize("JEvents.ProhibitionLevel"), kRefusalSeconds);
    if (poor || young) return;
    // One way in: a second use while the save runs would load the bar twice.
    entering_ = true;
    StartTask(Transition(moveToSceneName));
}

}  // namespace greyfen
