#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The five anomalies beside the camp, one with its artifact found, one pulsing under a capture and one
/// emptied; and the detector's capture game with the charge running low.
std::vector<MenuShowcase> AnomaliesShowcases();

}  // namespace pilot
