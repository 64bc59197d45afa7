#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The perk window of a character of the thirty-second level: a few perks learned, one dragged into a slot,
/// the first high group open and the others locked; and the card of a perk that can be learned.
std::vector<MenuShowcase> PerksShowcases();

}  // namespace pilot
