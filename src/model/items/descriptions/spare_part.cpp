/*
 * Describes a spare part by its weight and by the first entry of its used list. The slot tooltip
 * shows the weight of the whole stack; the card has no weight row.
 */
#include "model/items/spare_part.h"

#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"

namespace greyfen {

void SparePart::ComposeDescription(BaseItemSlot& itemSlot) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    // Comes before the check on used, so a part used in nothing still shows its weight.
    if (Weight != 0) {
        itemDescription += description_rows::Label("DescWords.TotalWeight");
        itemDescriptionValues += description_rows::Kilograms(Weight * static_cast<float>(itemSlot.Amount()));
    }
    // A part that came from no item (a loot box's) is used in nothing in particular.
    if (used.empty()) return;
    itemDescription += description_rows::Label("DescWords.Usedin");
    // The key joins the part's item type and the entry with a dot.
    itemDescriptionValues += "<color=yellow>" + L::Localize(SparePartItemType + "." + used.front()) + "</color>\n";
}

void SparePart::ComposeDescription() {
    itemDescription.clear();
    itemDescriptionValues.clear();
    // front() on an empty list is undefined, so this check must come first.
    if (used.empty()) return;
    itemDescription = description_rows::Label("DescWords.Usedin");
    itemDescriptionValues = "<color=yellow>" + used.front() + "</color>\n";
}

}  // namespace greyfen
