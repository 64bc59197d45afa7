#pragma once

namespace engine {
class SceneObject;
}

namespace greyfen {

class Game;

/// The services of the whole run, installed once when the game starts and before any scene loads: the save
/// folder and its cipher key, the start-up loader with the factions and default skins, the rarity records
/// and the item database.
/// They live on an object of the lasting scene and are bound in the run's context.
class ProjectContext final {
public:
    ProjectContext() = delete;

    static void Install(Game& game);
    /// Forgets what Install set up (the game's end, or a test's).
    static void Uninstall();
};

}  // namespace greyfen
