#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// Dropped things in the camp: a pile at the character's feet and the backpack left at a death beside it;
/// the drop dialog over the inventory window.
std::vector<MenuShowcase> DropsShowcases();

}  // namespace pilot
