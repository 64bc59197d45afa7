#pragma once

#include "core/events/action_type.h"
#include "engine/scene/event.h"

#include <string>

namespace greyfen {

class MainQuest;
class NPC;
struct MainQuestStepState;

/// The hub of quest news: quests started, advanced and finished, step states, creatures talked to, found or
/// killed, places visited, items found or delivered, actions done and rewards taken. There is one, reached
/// through GlobalEvents::QuestEvents(). Each raising operation calls the listeners of its event in the order in
/// which they were added and does nothing without listeners; pointers may be absent and are handed on as they
/// are, valid for the raise only.
class QuestEvents {
public:
    QuestEvents() = default;
    QuestEvents(const QuestEvents&) = delete;
    QuestEvents& operator=(const QuestEvents&) = delete;

    engine::Event<const std::string&> OnStartQuest;  ///< the main quest's id
    engine::Event<const std::string&> OnAdvanceQuest;
    engine::Event<const std::string&, bool> OnFinishQuest;  ///< id, isSucceed
    engine::Event<MainQuest*> OnQuestStateChanged;
    engine::Event<const std::string&, int, const MainQuestStepState*> OnQuestStepStateChanged;  ///< id, step index
    engine::Event<const std::string&, int, const MainQuestStepState*> OnAdditionalQuestStepStateChanged;
    engine::Event<NPC*> OnCreatureTalk;
    engine::Event<NPC*> OnCreatureFound;
    engine::Event<NPC*> OnCreatureKilled;
    engine::Event<const std::string&> OnLocationVisited;
    engine::Event<const std::string&> OnItemFound;  ///< the item's name
    engine::Event<> OnItemsDelivered;
    engine::Event<ActionType> OnActionPerformed;
    engine::Event<> OnRewardClaimed;

    void StartQuest(const std::string& id) { OnStartQuest.Raise(id); }
    void AdvanceQuest(const std::string& id) { OnAdvanceQuest.Raise(id); }
    void FinishQuest(const std::string& id, bool isSucceed) { OnFinishQuest.Raise(id, isSucceed); }
    void ChangeState(MainQuest* mainQuest) { OnQuestStateChanged.Raise(mainQuest); }
    void ChangeStepState(const std::string& id, int stepIndex, const MainQuestStepState* stepState) {
        OnQuestStepStateChanged.Raise(id, stepIndex, stepState);
    }
    void ChangeAdditionalStepState(const std::string& id, int stepIndex, const MainQuestStepState* stepState) {
        OnAdditionalQuestStepStateChanged.Raise(id, stepIndex, stepState);
    }
    void SendOnCreatureTalk(NPC* creature) { OnCreatureTalk.Raise(creature); }
    void SendOnCreatureFind(NPC* creature) { OnCreatureFound.Raise(creature); }
    void SendOnCreatureKilled(NPC* creature) { OnCreatureKilled.Raise(creature); }
    void SendOnLocationVisited(const std::string& location) { OnLocationVisited.Raise(location); }
    void SendOnItemFound(const std::string& itemName) { OnItemFound.Raise(itemName); }
    void SendOnItemDelivered() { OnItemsDelivered.Raise(); }
    void SendOnActionPerformed(ActionType action) { OnActionPerformed.Raise(action); }
    void SendOnRewardClaimed() { OnRewardClaimed.Raise(); }
};

}  // namespace greyfen
