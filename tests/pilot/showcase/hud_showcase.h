#pragma once

#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace pilot {

/// The HUD over an empty scene, and in its other states: the PDA open on its tabs, and the wait panel
/// of a timed job.
std::vector<Showcase> HudShowcases();

}  // namespace pilot
