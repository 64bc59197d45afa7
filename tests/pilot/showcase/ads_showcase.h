#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The local ad service's card over the menu, counting down a rewarded ad.
std::vector<MenuShowcase> AdsShowcases();

}  // namespace pilot
