#include "quests/main_quests/main_quest_helper.h"

#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/steps/do_action_quest_step.h"

namespace greyfen {

bool MainQuestHelper::HasNeededTypeForQuestStep(ActionType actionType) {
    const MainQuestManager* manager = MainQuestManager::Instance();
    const MainQuest* quest = manager ? manager->CurrentMainQuest() : nullptr;
    if (!quest) return false;
    // The live steps are the quest's current main and additional steps; only one that still waits counts, so
    // that the popup's button always has a listener.
    for (const QuestStep* step : manager->StepsOf(quest->Id()))
        if (const auto* action = dynamic_cast<const DoActionQuestStep*>(step);
            action && !action->IsFinished && action->actionType == actionType)
            return true;
    return false;
}

}  // namespace greyfen
