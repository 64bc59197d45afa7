/*
 * Passes calls on to the HUD's UIGlobalController, looked up anew each time, so that no pointer to
 * it is kept between calls.
 */
#include "player/targets/interaction_button.h"

#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

// The target goes on unchecked, so a null one reaches the switchboard too.
void RefreshInteractionButton(ITarget* target) {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->UpdateInteractionButton(target);
}

void ShowRunButton(bool shown) {
    UIGlobalController* switchboard = UIGlobalController::Instance();
    if (!switchboard) return;
    if (shown)
        switchboard->ActivateRunButton();
    else
        switchboard->DeactivateRunButton();
}

void HideReadingButton() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->ToggleStartReadingButton(false);
}

}  // namespace greyfen
