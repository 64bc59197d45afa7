#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The settings window of the game scene, with a character of its own in the first camp when none plays yet.
void OpenSettings(Pilot& pilot);

/// The settings window with its buttons, and the controls tour started from it: its first message, the
/// marker on the stick, and a message over the open bag.
std::vector<MenuShowcase> TutorialShowcases();

}  // namespace pilot
