#pragma once

#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace pilot {

/// The inventory window with every bag cell full and a dressed character, and the amount dialog splitting a
/// stack over it.
std::vector<Showcase> BagShowcases();

}  // namespace pilot
