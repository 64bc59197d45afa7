#pragma once

#include "pilot/showcase/menu_showcase.h"

#include <vector>

namespace pilot {

/// The repairs and the shelter: a carried toolset's window with a worn helmet in it, the camp repairer's window,
/// and, for a stalker whose story has reached the shelter, its room under the hatch, the builder over a free spot,
/// a built workbench's window with a pistol and a toolset laid in (its page lists the modification's parts), the
/// bench's adjustment panel, its modification page with the parts laid in and the wait panel over a repair.
std::vector<MenuShowcase> WorkshopShowcases();

}  // namespace pilot
