#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// A dressed character in the camp of the first sector: the item tooltip of a weapon, a piece of armour and
/// a stack of bandages in the open bag.
std::vector<MenuShowcase> TooltipShowcases();
/// The same character's statistics window, and its tab strip on the character record's page.
std::vector<MenuShowcase> WindowsShowcases();

}  // namespace pilot
