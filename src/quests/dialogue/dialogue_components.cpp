/*
 * Binds the dialogue component types to their names in the registry the caller passes in.
 */
#include "quests/dialogue/dialogue_components.h"

#include "engine/scene/schema.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/dialogue/dialogue_bubble.h"
#include "quests/dialogue/dialogue_bubble_npc.h"
#include "quests/dialogue/dialogue_npc.h"

namespace greyfen {

void RegisterDialogueComponents(engine::ComponentRegistry& registry) {
    // Each name is a string separate from its type, so renaming a class leaves its registered name
    // as it was.
    registry.Register<DialogueBubble>("DialogueBubble");
    registry.Register<DialogueBubbleNPC>("DialogueBubbleNPC");
    registry.Register<BubbleDialogueTrigger>("BubbleDialogueTrigger");
    registry.Register<DialogueDoll>("DialogueDoll");
    registry.Register<DialogueNpc>("DialogueNpc");
    registry.Register<DialogManager>("DialogManager");
}

}  // namespace greyfen
