#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the bar hub's doors and start-up and the in-game exits.
void RegisterBarComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
