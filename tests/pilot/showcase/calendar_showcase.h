#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The award calendar in the camp on the tenth of a month, five rewards taken: the window with today's free
/// reward and the next one to catch up with by ad, a slot's info panel, and the picked panel after the free take.
std::vector<MenuShowcase> CalendarShowcases();

}  // namespace pilot
