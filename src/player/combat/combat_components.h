#pragma once

namespace engine {
class ComponentRegistry;
class StateBehaviourRegistry;
}  // namespace engine

namespace greyfen {

/// Registers the views around the tool in hand (accuracy, reticle, range circle, ammunition button, camera
/// shake), the bullets and the shooting-range target.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

/// Registers the hands' animator state hooks that mark whether the character is already shooting.
void RegisterCombatStateBehaviours(engine::StateBehaviourRegistry& registry);

}  // namespace greyfen
