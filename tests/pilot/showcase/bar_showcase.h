#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// In the camp: a speech bubble over the character, the bar's entrance refusing a poor newcomer with both of
/// its doormen, and the in-game menu with its exits.
std::vector<MenuShowcase> BarShowcases();

}  // namespace pilot
