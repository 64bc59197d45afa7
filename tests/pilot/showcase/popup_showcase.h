#pragma once

#include <functional>
#include <string>
#include <vector>

namespace greyfen {
class Game;
}  // namespace greyfen

namespace pilot {

/// One picture of the popups and the game log, filled with believable texts: `show` builds it in the active
/// scene, over whatever that scene shows.
struct Showcase {
    std::string name;
    std::function<void(greyfen::Game&)> show;
};

/// The five popups, the new-level panel and the game log with a few lines.
std::vector<Showcase> PopupShowcases();

/// Posts a few lines to the game log of the active scene, as a character standing in the game would get them.
void PostSampleLogLines();

}  // namespace pilot
