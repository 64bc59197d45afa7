#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// A seasoned character in the camp of the first sector: its character window in the PDA, and the feedback
/// over its head after a hit, a gain of experience and the start of a reload.
std::vector<MenuShowcase> CharacterPanelsShowcases();

}  // namespace pilot
