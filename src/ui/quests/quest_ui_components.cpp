/*
 * Enters the four quest view classes in the component registry it is given, each under a string
 * equal to its class name, and keeps no state of its own.
 */
#include "ui/quests/quest_ui_components.h"

#include "engine/scene/schema.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "ui/quests/exclamation_mark.h"
#include "ui/quests/main_quest_panel.h"
#include "ui/quests/mini_task_panel.h"
#include "ui/quests/quest_dialogue.h"

namespace greyfen {

void RegisterQuestUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<QuestDialogue>("QuestDialogue");
    registry.Register<MiniTaskPanel>("MiniTaskPanel");
    registry.Register<MainQuestPanel>("MainQuestPanel");
    registry.Register<ExclamationMark>("ExclamationMark");
}

}  // namespace greyfen
