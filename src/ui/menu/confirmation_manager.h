/*
 * Opens and closes the menu's popups by switching scene objects active or inactive. The manager
 * turns each request into a call of one shared helper with the matching popup, while the panel
 * hides the object it sits on. Neither calls the other, and whether a popup is open is recorded
 * only in its object's active flag.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"

namespace greyfen {

/// Shows the menu's "are you sure" popups.
class ConfirmationManager final : public engine::Component {
public:
    static void Describe(engine::Schema<ConfirmationManager>& schema) {
        schema.Optional("areYouSureExit", &ConfirmationManager::areYouSureExit);
        schema.Optional("areYouSureMenu", &ConfirmationManager::areYouSureMenu);
        schema.Optional("areYouSureDelete", &ConfirmationManager::areYouSureDelete);
        schema.Action("PopUpExit", &ConfirmationManager::PopUpExit);
        schema.Action("PopUpMenu", &ConfirmationManager::PopUpMenu);
        schema.Action("PopUpDelete", &ConfirmationManager::PopUpDelete);
    }

    // Each popup is optional: a request for one that is not set does nothing.
    engine::Ref<engine::SceneObject> areYouSureExit;
    engine::Ref<engine::SceneObject> areYouSureMenu;
    engine::Ref<engine::SceneObject> areYouSureDelete;

    void PopUpExit() { Show(areYouSureExit); }
    void PopUpMenu() { Show(areYouSureMenu); }
    void PopUpDelete() { Show(areYouSureDelete); }

private:
    static void Show(const engine::Ref<engine::SceneObject>& popup);
};

/// One "are you sure" popup: its answers close it.
class ConfirmationPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<ConfirmationPanel>& schema) {
        schema.Optional("YesButton", &ConfirmationPanel::YesButton);
        schema.Action("Close", &ConfirmationPanel::Close);
    }

    engine::Ref<engine::Button> YesButton;

    // Close deactivates the panel's own owner, so the component has to sit on the object that the
    // manager shows.
    void SetButton(engine::Button*) {}
    /// Hides the popup.
    void Close() { Owner().SetActive(false); }
};

}  // namespace greyfen
