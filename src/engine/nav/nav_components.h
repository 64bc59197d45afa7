#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the navigation components under their own names: NavSurface, NavAgent and NavObstacle.
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
