#include "model/items/item.h"

namespace greyfen {

std::string Item::GetDescription() { return {}; }

void Item::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Item::ComposeDescription() {}

}  // namespace greyfen
