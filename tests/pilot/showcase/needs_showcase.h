#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace greyfen {
class Character;
}

namespace pilot {

/// A character of the shipped stalker class, named Marta, standing in the camp of the first sector past the
/// loading panel; nothing when a character stands in the game already.
void EnterCamp(Pilot& pilot);

/// A fresh character in the first camp, whatever came before (the title is loaded first); throws when none
/// arrives.
greyfen::Character& InCamp(Pilot& pilot);

/// The HUD in the camp with a character of the shipped stalker class: a few timed effects running, and the
/// bars with the character irradiated.
std::vector<MenuShowcase> NeedsShowcases();

}  // namespace pilot
