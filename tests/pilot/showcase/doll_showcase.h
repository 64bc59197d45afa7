#pragma once

#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace pilot {

/// The doll dressed in a full kit; each class's kit worn; every piece of gear worn, labelled; the traders' and
/// bots' preset outfits; and a strip of its poses: idle, walk, aiming a pistol and a rifle, reload, use, stun
/// and death.
std::vector<Showcase> DollShowcases();

}  // namespace pilot
