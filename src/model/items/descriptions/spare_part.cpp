#include "model/items/spare_part.h"

namespace greyfen {

void SparePart::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void SparePart::ComposeDescription() {}

}  // namespace greyfen
