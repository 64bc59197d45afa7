#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The first camp's people round their fire, and the bartender's dialogue with its two answers.
std::vector<MenuShowcase> PeopleShowcases();

}  // namespace pilot
