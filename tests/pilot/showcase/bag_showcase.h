#pragma once

#include "pilot/showcase/menu_showcase.h"
#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace pilot {

/// The amount dialog splitting a stack over the inventory window with every bag cell full.
std::vector<Showcase> BagShowcases();
/// The inventory window in the game, with a dressed character and every bag cell full.
std::vector<MenuShowcase> BagInGameShowcases();

}  // namespace pilot
