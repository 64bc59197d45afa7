/*
 * Describes miscellaneous items: a category row for each, and for magazines a row per stat they
 * raise. One table fixes the order and labels of those rows; the tooltip walks all of it and the
 * card only its leading part. A magazine already used keeps its rows but shows a note in place of
 * the figures.
 */
#include "model/items/stuff.h"

#include "core/text/localize.h"
#include "model/items/descriptions/description_rows.h"

#include <span>

namespace greyfen {
namespace {

struct MagazineRow {
    StatType statType;
    const char* labelKey;
};

// The attributes come first; the shop card shows only those.
constexpr MagazineRow kMagazineRows[] = {
    {StatType::Vitality, "DescWords.Vitality"},
    {StatType::Intelligence, "DescWords.Intelligence"},
    {StatType::Agility, "DescWords.Agility"},
    {StatType::Strength, "DescWords.Strength"},
    {StatType::Luck, "DescWords.Luck"},
    {StatType::MaxAutomatic, "DescWords.Automatic"},
    {StatType::MaxShotgun, "DescWords.Shotgun"},
    {StatType::MaxPistol, "DescWords.Pistol"},
    {StatType::MaxSniper, "DescWords.Sniper"},
    {StatType::MaxCraft, "DescWords.Craft"},
    {StatType::MaxExplosive, "DescWords.Explosive"},
    {StatType::MaxTrade, "DescWords.Trade"},
    {StatType::MaxMedicine, "DescWords.Medicine"},
};
// Must equal the number of attribute rows at the head of the table: the card takes that many from
// the front, so a new attribute row needs this raised.
constexpr std::size_t kAttributeRows = 5;

void Compose(Stuff& stuff, std::span<const MagazineRow> rows) {
    stuff.itemDescription = description_rows::Label("DescWords.Category");
    stuff.itemDescriptionValues = description_rows::CategoryValue(stuff.Category);
    if (stuff.Category != Category::Magazine) return;
    // Asked once, because the answer holds for the whole magazine and not for a single row.
    const bool read = stuff.CheckIfAlreadyUsedMagazine();
    for (const MagazineRow& row : rows) {
        const auto base = description_rows::FirstBaseValue(stuff.additiveMods, row.statType);
        // A stat the magazine does not modify gets no row, while an authored 0 still gets one.
        if (!base) continue;
        stuff.itemDescription += description_rows::Label(row.labelKey);
        stuff.itemDescriptionValues += read ? "<color=red>" + L::Localize("DescWords.AlreadyUsed") + "</color>\n"
                                            : "<color=green>+" + description_rows::Number(*base) + "</color>\n";
    }
}

}  // namespace

void Stuff::ComposeDescription(BaseItemSlot& itemSlot) {
    (void)itemSlot;
    Compose(*this, kMagazineRows);
}

void Stuff::ComposeDescription() { Compose(*this, std::span(kMagazineRows).first(kAttributeRows)); }

}  // namespace greyfen
