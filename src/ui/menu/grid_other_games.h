#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The pages of the other games, one shown at a time and turned with wrap-around. Without pages it shows
/// nothing and hides itself.
class GridOtherGames : public engine::Component {
public:
    static void Describe(engine::Schema<GridOtherGames>& schema);

    /// One page per game.
    std::vector<engine::Ref<engine::SceneObject>> objects;
    /// The page shown.
    int counter = 0;

    /// Turns by step pages (+1 next, -1 previous), wrapping at both ends, and shows that page.
    void Counter(int step);
    /// Opens a game's page address.
    void DownLoadApp(const std::string& name);
    /// Hides every page but the one of counter.
    void ShowCurrentPage();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
