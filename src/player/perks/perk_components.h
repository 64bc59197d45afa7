#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// The perks, their slots, the perk window and its loader.
void RegisterPerkComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
