#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The settings window's promo field with a code typed, and its messages: a code activated (the welcome code of
/// the server inside the game), the same code tried again, and a wrong one.
std::vector<MenuShowcase> PromoShowcases();

}  // namespace pilot
