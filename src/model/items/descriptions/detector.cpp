/*
 * Writes a detector's texts as parallel label and value columns. Tooltip and shop card share the
 * rows of AppendDetectorRows; the tooltip puts the slot's amount in front and passes an empty
 * closing tag, while the card passes a real one. Both clear the old texts first, because the
 * shared rows only append.
 */
#include "model/items/detector.h"

#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"
#include "model/items/item_rarity_colors.h"

namespace greyfen {
namespace {

using description_rows::Label;
using description_rows::Whole;

/// The rows after the amount. In the tooltip their colour tags stay open; the shop card closes them.
void AppendDetectorRows(Detector& detector, const std::string& close) {
    // Each label needs its value line straight after it; a line added to one column alone would
    // shift every row below.
    detector.itemDescription += Label("DescWords.Category");
    detector.itemDescriptionValues += description_rows::CategoryText(detector.Category) + close + "\n";
    detector.itemDescription += Label("DescWords.Charge");
    detector.itemDescriptionValues += "<color=yellow>" + Whole(detector.Charge) + close + "\n";
    detector.itemDescription += Label("DescWords.Supply");
    detector.itemDescriptionValues += "<color=yellow>" + detector.BatteryType() + close + "\n";
    detector.itemDescription += Label("DescWords.DetectorPower");
    detector.itemDescriptionValues += "x" + Whole(detector.Power) + "\n";

    // A detector with no maximum durability has no such row, which also keeps the percentage from
    // dividing by 0. The block closes its own colour tags, so it does not need close.
    if (detector.MaxDurability != 0) {
        const auto block =
            description_rows::Durability("DescWords.Durability", detector.Durability, detector.MaxDurability);
        detector.itemDescription += block.label;
        detector.itemDescriptionValues += block.value;
    }

    // The enum's name serves twice: it picks the colour and completes the localisation key, so
    // renaming a rarity value affects both.
    const std::string rarity = EnumName(detector.rarityType);
    detector.itemDescription += Label("DescWords.SearchSector");
    detector.itemDescriptionValues += "<color=" + ItemRarityColors::GetRarityColorHex(rarity) + ">" +
                                      L::Localize("DescWords.Quality" + rarity) + " </color>" +
                                      L::Localize("DescWords.Below") + "\n";
}

}  // namespace

void Detector::ComposeDescription(BaseItemSlot& itemSlot) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    // Only a slot knows an amount, so the card has no such row.
    itemDescription += Label("DescWords.Number");
    itemDescriptionValues += "<color=yellow>" + Whole(itemSlot.Amount()) + "\n";
    AppendDetectorRows(*this, "");
}

void Detector::ComposeDescription() {
    itemDescription.clear();
    itemDescriptionValues.clear();
    AppendDetectorRows(*this, "</color>");
}

}  // namespace greyfen
