#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the component types of the character, its spawning, movement and target observers, and of the
/// units' registry, under their names, so that content can name them.
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
