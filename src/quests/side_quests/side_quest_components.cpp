/*
 * Ties six component classes to the strings that name them in the registry; the content check
 * finds controllers in scene files by the type QuestsController, so that string cannot change here
 * without the check and the scenes.
 */
#include "quests/side_quests/side_quest_components.h"

#include "engine/scene/schema.h"
#include "quests/givers/quest_npc.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "quests/side_quests/quests_controller.h"

namespace greyfen {

void RegisterSideQuestComponents(engine::ComponentRegistry& registry) {
    registry.Register<Quest>("Quest");
    registry.Register<QuestFactions>("QuestFactions");
    registry.Register<QuestSlot>("QuestSlot");
    registry.Register<QuestFactionsSlot>("QuestFactionsSlot");
    registry.Register<QuestsController>("QuestsController");
    registry.Register<QuestNPC>("QuestNPC");
}

}  // namespace greyfen
