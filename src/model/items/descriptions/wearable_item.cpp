#include "model/items/wearable_item.h"

namespace greyfen {

std::string WearableItem::GetDescription() { return {}; }

void WearableItem::AddStat(float value, const std::string& statName, bool isPercent) {
    (void)value;
    (void)statName;
    (void)isPercent;
}

void WearableItem::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void WearableItem::ComposeDescription() {}

}  // namespace greyfen
