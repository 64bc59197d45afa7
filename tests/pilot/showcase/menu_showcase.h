#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pilot {

class Pilot;

/// One picture of the menu in a state that takes play to reach: `show` drives the game there, and `close`, when
/// there is one, takes back after the picture what `show` opened, so that the next picture starts clear of it.
struct MenuShowcase {
    std::string name;
    std::function<void(Pilot&)> show;
    std::function<void(Pilot&)> close = {};
};

/// The cards filled with characters of every class, the creation panel, the loading panel over a load and
/// the patch note with the build info.
std::vector<MenuShowcase> MenuShowcases();

}  // namespace pilot
