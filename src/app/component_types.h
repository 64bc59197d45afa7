#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers every component type of the game that content may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
