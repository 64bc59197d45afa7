#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The respawn panel over the dead character in the camp, with its countdown over the body; the overhead
/// health bar of a badly hurt player with its heal mark, as the other players see it.
std::vector<MenuShowcase> DeathShowcases();

}  // namespace pilot
