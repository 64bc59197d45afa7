#include "ui/quests/quest_ui_components.h"

#include "engine/scene/schema.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "ui/quests/quest_dialogue.h"

namespace greyfen {

void RegisterQuestUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<QuestDialogue>("QuestDialogue");
}

}  // namespace greyfen
