#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The travel screens of the first camp: the guide's panel, the travel menu for a sector the player can pay for
/// and for one above the player's level, the warp point to the farmland, the shelter's hatch refusing, the world
/// map with a sector's panel and the mini-map.
std::vector<MenuShowcase> TravelShowcases();

}  // namespace pilot
