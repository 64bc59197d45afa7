#pragma once

namespace greyfen {

class UIGlobalController;

/// Gives a container open in the container window its cells back.
void CloseOpenContainer(UIGlobalController& ui);

}  // namespace greyfen
