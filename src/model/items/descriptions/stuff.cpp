#include "model/items/stuff.h"

namespace greyfen {

void Stuff::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Stuff::ComposeDescription() {}

}  // namespace greyfen
