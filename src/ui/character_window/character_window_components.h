#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the panels of the character window.
void RegisterCharacterWindowComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
