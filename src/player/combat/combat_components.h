#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the views around the tool in hand (accuracy, reticle, range circle, ammunition button, camera
/// shake), the bullets and the shooting-range target.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
