#include "model/items/toolset.h"

namespace greyfen {

void Toolset::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Toolset::ComposeDescription() {}

}  // namespace greyfen
