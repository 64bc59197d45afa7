#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The trade window opened on the trader of the first camp, with a sale on the table, in the game.
std::vector<MenuShowcase> TradeShowcases();

}  // namespace pilot
