#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pilot {

class Pilot;

/// One picture of the menu in a state that takes play to reach: `show` drives the game there.
struct MenuShowcase {
    std::string name;
    std::function<void(Pilot&)> show;
};

/// The cards filled with characters of every class, the creation panel, the loading panel over a load and
/// the patch note with the build info.
std::vector<MenuShowcase> MenuShowcases();

}  // namespace pilot
