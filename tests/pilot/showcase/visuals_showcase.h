#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The fake shadows among the first sector's trees in the late morning and in the afternoon, and the settings
/// tab with their switch.
std::vector<MenuShowcase> VisualsShowcases();

}  // namespace pilot
