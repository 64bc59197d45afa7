#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

class SceneTransaction;

/// The settings window's way out: back to the main menu.
class SettingsPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<SettingsPanel>& schema) {
        schema.Action("OnClick_QuitGame", &SettingsPanel::OnClick_QuitGame);
    }

    /// Goes to the main menu the way the game's own exit does: the game is saved first, a room is left and the
    /// sector's location is let go, so that nothing is lost and the next character starts clean. Without that
    /// exit in the scene, the menu is loaded through the scene change.
    void OnClick_QuitGame();

protected:
    void Inject(engine::Container& container) override;

private:
    SceneTransaction* _sceneTransaction = nullptr;
};

}  // namespace greyfen
