#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Swaps the game interface for the screenshot panel and back, for taking clean pictures of the game.
class ScreenShotsHero final : public engine::Component {
public:
    static void Describe(engine::Schema<ScreenShotsHero>& schema) {
        schema.Required("panelUI", &ScreenShotsHero::panelUI);
        schema.Required("panel", &ScreenShotsHero::panel);
        schema.Action("GameUI", &ScreenShotsHero::GameUI);
        schema.Action("ShowInterface", &ScreenShotsHero::ShowInterface);
        schema.Action("HideInterface", &ScreenShotsHero::HideInterface);
    }

    /// True: the game interface shows and the screenshot panel hides; false: the reverse.
    void GameUI(bool a);
    void ShowInterface() { GameUI(true); }
    void HideInterface() { GameUI(false); }

    engine::Ref<engine::SceneObject> panelUI;  ///< the game interface
    engine::Ref<engine::SceneObject> panel;    ///< the screenshot panel
};

}  // namespace greyfen
