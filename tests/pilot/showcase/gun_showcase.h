#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// A rifle with a box of its rounds taken into the hands in the camp, as the quick panel's cooldown hands it
/// over; the character stands a few steps from the training dummy.
void ArmInCamp(Pilot& pilot);

/// The reticle around the aim of a held rifle, and the dummy taking a burst with its numbers over it.
std::vector<MenuShowcase> GunShowcases();

}  // namespace pilot
