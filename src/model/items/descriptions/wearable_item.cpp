/*
 * Composes the texts of a wearable from its additive modifiers. The two ComposeDescription
 * overloads walk one fixed table of stats and append a label and a value for each stat that the
 * item modifies, then add durability. GetDescription instead lists the modifiers in their own
 * order as a single text, which AddStat builds up in the string shared by all items.
 */
#include "model/items/wearable_item.h"

#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"

#include <cstddef>
#include <iterator>

namespace greyfen {
namespace {

using description_rows::Label;

// Ties a stat to the text key of its label; the order of the table is the order of the rows.
struct StatRow {
    StatType statType;
    const char* labelKey;
};

// The tooltip and the shop card list the same rows; only physical and grav armour swap places.
constexpr StatRow kRows[] = {
    {StatType::Weight, "DescWords.ExtraWeight"},
    {StatType::PhysArmor, "DescWords.PhysArmor"},
    {StatType::GravArmor, "DescWords.GravArmor"},
    {StatType::ChemicalArmor, "DescWords.ChemicalArmor"},
    {StatType::RadArmor, "DescWords.RadArmor"},
    {StatType::PsiArmor, "DescWords.PsiArmor"},
    {StatType::ElectricArmor, "DescWords.ElectricArmor"},
    {StatType::FrostArmor, "DescWords.FrostArmor"},
    {StatType::FireArmor, "DescWords.FireArmor"},
    {StatType::MaxHealth, "DescWords.MaxHealth"},
    {StatType::Energy, "DescWords.MaxStamina"},
    {StatType::MaxHunger, "DescWords.MaxHunger"},
    {StatType::Thirst, "DescWords.MaxThirst"},
    {StatType::Regeneration, "DescWords.Regeneration"},
    {StatType::RoentgenPerTick, "DescWords.Roentgen"},
};
// These two positions must match the places of PhysArmor and GravArmor in kRows, or the shop order
// swaps the wrong rows.
constexpr std::size_t kPhysRow = 1;
constexpr std::size_t kGravRow = 2;

void AppendStatRow(WearableItem& item, const StatRow& row) {
    // Only the first base value found for the stat is shown. Without one, neither column is
    // touched, so labels and values stay level.
    const auto base = description_rows::FirstBaseValue(item.additiveMods, row.statType);
    if (!base) return;
    item.itemDescription += Label(row.labelKey);
    // Less radiation taken in is better, so its colours are the other way round.
    item.itemDescriptionValues += row.statType == StatType::RoentgenPerTick ? description_rows::InvertedSigned(*base)
                                                                            : description_rows::Signed(*base);
}

/// The stat rows in the tooltip's order, or with grav armour before physical armour for the shop card.
void AppendStatRows(WearableItem& item, bool gravFirst) {
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        std::size_t row = index;
        // Both tests look at index rather than row, so the second cannot undo the first: position
        // 1 draws row 2 and position 2 draws row 1.
        if (gravFirst && index == kPhysRow) row = kGravRow;
        if (gravFirst && index == kGravRow) row = kPhysRow;
        AppendStatRow(item, kRows[row]);
    }
}

void AppendDurability(WearableItem& item) {
    if (item.MaxDurability == 0) return;
    const auto block = description_rows::Durability("DescWords.Durability", item.Durability, item.MaxDurability);
    item.itemDescription += block.label;
    item.itemDescriptionValues += block.value;
}

}  // namespace

std::string WearableItem::GetDescription() {
    // The builder is shared, so it has to be emptied first; the return hands out a copy that later
    // texts cannot change.
    std::string& text = sb();
    text.clear();
    for (auto& mod : additiveMods) {
        // An entry without a modifier object has no value to read and is passed over.
        if (!mod.modifier) continue;
        AddStat(mod.modifier->BaseValue, description_rows::StatName(mod),
                mod.modifier->Type != StatsSystem::StatModType::Flat);
    }
    return text;
}

void WearableItem::AddStat(float value, const std::string& statName, bool isPercent) {
    if (value == 0) return;
    std::string& text = sb();
    text += statName;
    text += value > 0 ? "<color=green>" : "<color=red>";
    // Modifiers that are not flat hold fractions: 0.15 is written as 15.
    text += description_rows::Number(isPercent ? value * 100 : value);
    text += "</color>\n";
}

void WearableItem::ComposeDescription(BaseItemSlot& itemSlot) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    AppendStatRows(*this, false);
    // The count row appears only for a stack of two or more. Both columns end it with two line
    // breaks, so the durability row starts at the same height in each.
    if (itemSlot.Amount() > 1) {
        itemDescription += L::Localize("DescWords.Number") + ": \n\n";
        itemDescriptionValues += "<color=yellow>" + description_rows::Whole(itemSlot.Amount()) + "\n\n";
    }
    AppendDurability(*this);
}

// Without a slot there is no amount to show, so the count row is left out.
void WearableItem::ComposeDescription() {
    itemDescription.clear();
    itemDescriptionValues.clear();
    AppendStatRows(*this, true);
    AppendDurability(*this);
}

}  // namespace greyfen
