#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The pages of the other games, one shown at a time and turned with wrap-around. A page is named for its game,
/// whose address is a setting: a page whose game has no address goes when the grid starts, and without pages the
/// grid shows nothing and hides itself.
class GridOtherGames : public engine::Component {
public:
    static void Describe(engine::Schema<GridOtherGames>& schema);

    /// The games' addresses of the game's settings, by the game's name; the game fills them in.
    static inline std::map<std::string, std::string, std::less<>> Pages;

    /// One page per game, each object named for its game.
    std::vector<engine::Ref<engine::SceneObject>> objects;
    /// The page shown.
    int counter = 0;

    /// Turns by step pages (+1 next, -1 previous), wrapping at both ends, and shows that page.
    void Counter(int step);
    /// Opens the address of the game of that name (its page's button passes it), when it has one.
    void DownLoadApp(const std::string& name);
    /// Hides every page but the one of counter.
    void ShowCurrentPage();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
