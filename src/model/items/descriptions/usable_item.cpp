#include "model/items/usable_item.h"

namespace greyfen {

std::string UsableItem::GetDescription() { return {}; }

void UsableItem::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void UsableItem::ComposeDescription() {}

}  // namespace greyfen
