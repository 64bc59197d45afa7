/*
 * Describes crafting parts by weight alone; a part of weight 0 gets two empty texts. Labels and
 * values are parallel columns, so each row must add one line to both.
 */
#include "model/items/craft_parts.h"

#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"

namespace greyfen {
namespace {

void AppendWeight(CraftParts& parts) {
    parts.itemDescription += description_rows::Label("DescWords.Weight");
    parts.itemDescriptionValues += description_rows::Kilograms(parts.Weight);
}

}  // namespace

void CraftParts::ComposeDescription(BaseItemSlot& itemSlot) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    if (Weight == 0) return;
    AppendWeight(*this);
    // With Weight 0.5 and 4 in the slot, the rows read 0.5 kg and 2 kg.
    itemDescription += description_rows::Label("DescWords.TotalWeight");
    itemDescriptionValues += description_rows::Kilograms(Weight * static_cast<float>(itemSlot.Amount()));
}

void CraftParts::ComposeDescription() {
    itemDescription.clear();
    itemDescriptionValues.clear();
    if (Weight != 0) AppendWeight(*this);
}

}  // namespace greyfen
