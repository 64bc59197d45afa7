#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The panels that the first camp's world objects open: the range's keypad with a code typed (its answers last a
/// second, shorter than a picture waits) and the fishing game at the pond.
std::vector<MenuShowcase> ZonesShowcases();

}  // namespace pilot
