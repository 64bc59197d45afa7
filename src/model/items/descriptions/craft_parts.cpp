#include "model/items/craft_parts.h"

namespace greyfen {

void CraftParts::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void CraftParts::ComposeDescription() {}

}  // namespace greyfen
