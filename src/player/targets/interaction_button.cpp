#include "player/targets/interaction_button.h"

namespace greyfen {

void RefreshInteractionButton(ITarget* target) { (void)target; }

void ShowRunButton(bool shown) { (void)shown; }

void HideReadingButton() {}

}  // namespace greyfen
