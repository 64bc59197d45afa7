#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace greyfen {

/// One panel of the menu that the switcher opens and closes; its id is its object's name.
class SelectorPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<SelectorPanel>& schema) {
        schema.Optional("panel", &SelectorPanel::panel);
        schema.Optional("panelId", &SelectorPanel::panelId);
    }

    engine::Ref<engine::SceneObject> panel;  ///< the panel's object; its own object when not authored
    std::string panelId;                     ///< the panel's id; its object's name when not authored

    void OpenAnimation() {}
    void CloseAnimation() {}

protected:
    void OnCreate() override;
};

/// The menu's panel switcher: opens a panel by id over the character choice, and closes the one opened last.
class PanelsController final : public engine::Component {
public:
    static void Describe(engine::Schema<PanelsController>& schema) {
        schema.Optional("panels", &PanelsController::panels);
        schema.Optional("useDefaultPanel", &PanelsController::useDefaultPanel);
        schema.Optional("defaultPanel", &PanelsController::defaultPanel);
        schema.Optional("animationDuration", &PanelsController::animationDuration);
        schema.Optional("gridOthGamesButt", &PanelsController::gridOthGamesButt);
        schema.Action("OpenPanel", &PanelsController::OpenPanel);
        schema.Action("ClosePanel", &PanelsController::ClosePanel);
    }

    /// The panel that stays shown under every panel opened after it.
    static constexpr std::string_view kChooseCharacter = "ChooseCharacter";
    static constexpr std::string_view kCreateCharacter = "CreateCharacterPanel";

    std::vector<engine::Ref<SelectorPanel>> panels;
    engine::Ref<SelectorPanel> openedPanel;
    bool useDefaultPanel = false;
    engine::Ref<SelectorPanel> defaultPanel;
    bool isOpenedPanel = false;
    bool isCorrectlyConfigured = false;
    float animationDuration = 0.2f;  ///< seconds before a closed panel is hidden
    engine::Ref<engine::SceneObject> gridOthGamesButt;

    /// Shows the first panel of that id and hides the one opened before it (never "ChooseCharacter").
    void OpenPanel(const std::string& panelId);
    /// Hides the panel opened last after animationDuration; the argument is not used.
    void ClosePanel(const std::string& panelId);

protected:
    void OnCreate() override;
    void Start() override;

private:
    engine::Routine CloseAfterDelay(engine::Ref<SelectorPanel> closing);
};

}  // namespace greyfen
