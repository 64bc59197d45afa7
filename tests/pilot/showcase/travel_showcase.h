#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The travel screens of the first camp: the guide's panel, the travel menu for a sector the player can pay for
/// and for one above the player's level, the warp point to the farmland and the shelter's hatch refusing.
std::vector<MenuShowcase> TravelShowcases();

}  // namespace pilot
