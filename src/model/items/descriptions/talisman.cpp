#include "model/items/talisman.h"

namespace greyfen {

void Talisman::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Talisman::ComposeDescription() {}

}  // namespace greyfen
