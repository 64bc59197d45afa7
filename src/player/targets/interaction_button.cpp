#include "player/targets/interaction_button.h"

namespace greyfen {

void RefreshInteractionButton(ITarget* target) { (void)target; }

}  // namespace greyfen
