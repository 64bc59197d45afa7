#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The HUD's quick rows in play: the rifle taken into the hands from the weapon row, and a drink from the
/// quick-use row whose cooldown runs over both rows.
std::vector<MenuShowcase> QuickShowcases();

/// Runs the game until no cooldown counts down on the HUD's cells, 10 s at most.
void WaitForCooldowns(Pilot& pilot);

}  // namespace pilot
