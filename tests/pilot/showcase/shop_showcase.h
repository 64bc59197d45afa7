#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The premium-currency shop of a hurt and thirsty character with middling weapon skills, opened from its PDA
/// tab; and the purchase card of a weapon on sale.
std::vector<MenuShowcase> ShopShowcases();

}  // namespace pilot
