#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The quest views in the first camp: the dialogue window open on the NPC that the first step wants talked to,
/// the task list beside the mini-map, the quest window's main-quest half and the marker over its NPC.
std::vector<MenuShowcase> QuestsShowcases();

}  // namespace pilot
