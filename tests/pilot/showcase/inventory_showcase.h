#pragma once

#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace pilot {

/// The inventory window over an empty scene, dressed and carrying a few of the game's own items.
std::vector<Showcase> InventoryShowcases();

}  // namespace pilot
