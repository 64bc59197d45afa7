#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The radio tab of the PDA with its lines, three friend slots and the private lines, and the fading lines over
/// the play field.
std::vector<MenuShowcase> ChatShowcases();

}  // namespace pilot
