/*
 * Describes a talisman by weight, category and the attributes it changes. Tooltip and card share
 * one Compose; they differ in the amount, which is the slot's count for the tooltip and 1 for the
 * card.
 */
#include "model/items/talisman.h"

#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"

namespace greyfen {
namespace {

struct AttributeRow {
    StatType statType;
    const char* labelKey;
};

// Rows appear in this order, whatever the order of the talisman's modifiers.
constexpr AttributeRow kAttributeRows[] = {
    {StatType::Vitality, "DescWords.Vitality"}, {StatType::Intelligence, "DescWords.Intelligence"},
    {StatType::Agility, "DescWords.Agility"},   {StatType::Strength, "DescWords.Strength"},
    {StatType::Luck, "DescWords.Luck"},
};

void Compose(Talisman& talisman, int amount) {
    talisman.itemDescription.clear();
    talisman.itemDescriptionValues.clear();
    if (talisman.Weight != 0) {
        talisman.itemDescription += description_rows::Label("DescWords.TotalWeight");
        // The amount scales the weight alone: four talismans of 0.25 show 1 kg, but the attributes
        // of one.
        talisman.itemDescriptionValues += description_rows::Kilograms(talisman.Weight * static_cast<float>(amount));
    }
    talisman.itemDescription += description_rows::Label("DescWords.Category");
    talisman.itemDescriptionValues += description_rows::CategoryValue(talisman.Category);
    for (const AttributeRow& row : kAttributeRows) {
        // Only the first additive modifier of each attribute is shown; further ones of the same
        // kind are not summed.
        const auto base = description_rows::FirstBaseValue(talisman.additiveMods, row.statType);
        if (!base) continue;
        talisman.itemDescription += description_rows::Label(row.labelKey);
        talisman.itemDescriptionValues += description_rows::Signed(*base);
    }
}

}  // namespace

void Talisman::ComposeDescription(BaseItemSlot& itemSlot) { Compose(*this, itemSlot.Amount()); }

void Talisman::ComposeDescription() { Compose(*this, 1); }

}  // namespace greyfen
