#pragma once

namespace greyfen {

class ITarget;

// The character's few calls into the scene's switchboard (the HUD's control buttons); each does nothing
// while the scene has none.

/// Hands a target (none hides the button) to the HUD's interaction button.
void RefreshInteractionButton(ITarget* target);
/// Shows the run button, or hides it while an enemy is targeted.
void ShowRunButton(bool shown);
/// Hides the stop-reading button and gives the HUD back after reading.
void HideReadingButton();

}  // namespace greyfen
