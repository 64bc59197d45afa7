/*
 * Leads from the settings window to the main menu, through the exit button's own way if there is
 * one.
 */
#include "ui/settings/settings_panel.h"

#include "engine/services/injection.h"
#include "online/exits/exit_button.h"
#include "world/locations/scene_transaction.h"

namespace greyfen {

void SettingsPanel::Inject(engine::Container& container) {
    _sceneTransaction = container.TryResolve<SceneTransaction>();
}

void SettingsPanel::OnClick_QuitGame() {
    if (ExitButton* exits = ExitButton::Instance()) {
        exits->GoToMainMenu();
        // Leaving here keeps the menu from being loaded a second time.
        return;
    }
    if (_sceneTransaction) _sceneTransaction->LoadScene("Menu");
}

}  // namespace greyfen
