#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The developer tools over the camp, as `--dev` builds them: the cheat panel open, and the console with the
/// log of the way in and a few lines of each kind. Builds the tools for the picture when the run lacks them.
std::vector<MenuShowcase> DeveloperShowcases();

}  // namespace pilot
