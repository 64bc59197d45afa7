#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The loot boxes of every kind standing in the camp, one of them opened beside the bag; and the lock-picking
/// panel on a locked box.
std::vector<MenuShowcase> BoxesShowcases();

}  // namespace pilot
