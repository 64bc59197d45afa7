/*
 * Hands a component registry the three navigation component types, each under the text name it is
 * registered by.
 */
#include "engine/nav/nav_components.h"

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/schema.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavSurface>("NavSurface");
    registry.Register<NavAgent>("NavAgent");
    registry.Register<NavObstacle>("NavObstacle");
}

}  // namespace engine
