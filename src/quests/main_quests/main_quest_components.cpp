/*
 * Makes the main quest components known to the engine's registry under fixed names, in one call
 * that needs the full definition of each class, hence the includes of the step headers.
 */
#include "quests/main_quests/main_quest_components.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "npc/npc.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/quest_action_button.h"
#include "quests/main_quests/quest_triggers.h"
#include "quests/main_quests/steps/claim_reward_quest_step.h"
#include "quests/main_quests/steps/do_action_quest_step.h"
#include "quests/main_quests/steps/find_npc_quest_step.h"
#include "quests/main_quests/steps/items_to_deliver_quest_step.h"
#include "quests/main_quests/steps/kill_npc_quest_step.h"
#include "quests/main_quests/steps/talk_to_npc_quest_step.h"
#include "quests/main_quests/steps/visit_location_quest_step.h"

namespace greyfen {

// The name is a separate string, so renaming a class does not change the name it is registered
// under.
void RegisterMainQuestComponents(engine::ComponentRegistry& registry) {
    registry.Register<MainQuestManager>("MainQuestManager");
    registry.Register<QuestActionButton>("QuestActionButton");
    // The concrete step kinds are registered, not their common type QuestStep, by which MainQuest
    // finds the step on a created template. A new kind needs its own line here.
    registry.Register<ClaimRewardQuestStep>("ClaimRewardQuestStep");
    registry.Register<DoActionQuestStep>("DoActionQuestStep");
    registry.Register<FindNpcQuestStep>("FindNpcQuestStep");
    registry.Register<ItemsToDeliverQuestStep>("ItemsToDeliverQuestStep");
    registry.Register<KillNpcQuestStep>("KillNpcQuestStep");
    registry.Register<TalkToNpcQuestStep>("TalkToNpcQuestStep");
    registry.Register<VisitLocationQuestStep>("VisitLocationQuestStep");
    registry.Register<QuestNpcFinder>("QuestNpcFinder");
    // Holds the points at which a find step's NPC can appear, on a child of the step's template.
    registry.Register<QuestSpawnPoints>("QuestSpawnPoints");
    registry.Register<QuestTriggerZone>("QuestTriggerZone");
    registry.Register<DoActionTrigger>("DoActionTrigger");
}

}  // namespace greyfen
