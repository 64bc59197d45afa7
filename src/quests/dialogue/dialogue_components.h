#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the speech bubbles, the greeting trigger and the dialogue doll.
void RegisterDialogueComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
