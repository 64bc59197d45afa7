#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace greyfen {
class Game;
}

namespace pilot {

/// Views of the places for their pictures: a whole map scaled down, and places seen by the near camera
/// with a doll standing there when the character template exists.
struct SectorView {
    std::string name;
    glm::vec2 centre{0, 0};  ///< world units
    float orthographicSize = 10;
    bool withDoll = false;
    std::string scene = "Sector13";  ///< the scene the view looks into
};

std::vector<SectorView> SectorViews();

/// Puts a camera (and the doll) into the loaded sector scene for one view.
void ShowSectorView(greyfen::Game& game, const SectorView& view);

}  // namespace pilot
