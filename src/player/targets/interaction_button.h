#pragma once

namespace greyfen {

class ITarget;

/// Hands a target to the HUD's interaction button through the scene's switchboard; nothing without one.
void RefreshInteractionButton(ITarget* target);

}  // namespace greyfen
