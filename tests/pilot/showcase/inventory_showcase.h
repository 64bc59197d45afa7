#pragma once

#include "pilot/showcase/popup_showcase.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace pilot {

/// The inventory window over an empty scene, dressed and carrying a few of the game's own items.
std::vector<Showcase> InventoryShowcases();
/// Builds that window and gives it back.
engine::SceneObject& DressedInventoryWindow(greyfen::Game& game);

}  // namespace pilot
