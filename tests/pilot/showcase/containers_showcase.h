#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The container window opened on a pile of dropped items beside the bag, in the game.
std::vector<MenuShowcase> ContainersShowcases();

}  // namespace pilot
