#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The online tab of the PDA alone and in a room of the game's own server, and the panel shown while a
/// player who was sent away rejoins the group.
std::vector<MenuShowcase> OnlineShowcases();

}  // namespace pilot
