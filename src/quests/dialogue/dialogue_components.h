#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the speech bubbles, the greeting trigger, the dialogue doll and the NPC dialogues.
void RegisterDialogueComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
