#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The creatures at their true size in the camp beside the character, each under its own name, level and
/// health bar: the beasts and their bosses; the drowned, the armed drowned and the Lamplighter.
std::vector<MenuShowcase> CreaturesShowcases();

}  // namespace pilot
