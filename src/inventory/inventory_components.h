#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the component types of the inventory (cells, containers, equipment and their small parts)
/// under their names, so that content can name them.
void RegisterInventoryComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
