#pragma once

#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace pilot {

/// Each weapon family in the hands of the doll, with sights and launchers where the weapon takes them, facing
/// right and left, one rifle flashing at its muzzle; and the icons that the icon maker draws of weapons with
/// and without their modules.
std::vector<Showcase> WeaponShowcases();

}  // namespace pilot
