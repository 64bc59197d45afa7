#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the component types of the weapons in the hands, their icons and module buttons under their names,
/// so that content can name them.
void RegisterWeaponViewComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
