/*
 * Builds tooltip strings from an item's data and keeps no state between calls. Texts are looked up
 * in the localisation table by keys, some of them assembled from enum names, so the table has to
 * hold matching entries. Where the wording depends on the kind of item, dynamic_cast on the
 * concrete class decides. Two further functions answer whether a magazine counts as read and
 * whether an item may be dropped.
 */
#include "inventory/tooltip/tooltip_texts.h"

#include "core/helpers/rounding.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/pants.h"
#include "model/items/sight_module.h"
#include "model/items/stuff.h"
#include "model/items/weapon.h"

#include <algorithm>

namespace greyfen::tooltip_texts {
namespace {

// A value gets its break in front, and only when another value already stands there, whereas each
// label ends its own line.
void AddLine(WeightAndPrice& lines, const std::string& labelKey, const std::string& value) {
    lines.labels += L::Localize(labelKey) + ":\n";
    if (!lines.values.empty()) lines.values += "\n";
    lines.values += "<color=yellow>" + value + "</color>";
}

/// Kilograms to the gram: sums of float weights (a weapon and its modules) show as 4.3, not 4.2999997.
std::string Kilograms(float weight) {
    // Scaling in double gives 4299.9997 for 4.2999997, which rounds to 4300 and comes back as 4.3.
    return NumberText(static_cast<float>(RoundHalfToEven(static_cast<double>(weight) * 1000) / 1000)) + " kg";
}

bool Precious(RarityConfig::RarityType rarity) {
    using enum RarityConfig::RarityType;
    return rarity == Mythical || rarity == Unique || rarity == Special || rarity == Modified;
}

}  // namespace

std::string FlavourText(std::string_view artDescKey) {
    const std::string key = "DescItem." + std::string(artDescKey);
    std::string text = L::Localize(key);
    // An answer equal to the key is taken as a missing entry, so the raw key is not shown.
    return text == key ? std::string() : text;
}

std::string WithSignature(const std::string& description, const std::string& signature, bool ownLines) {
    if (signature.empty()) return description;
    if (ownLines)
        return description + " \n " + L::Localize("DescWords.MadeBy") + ": \n <color=yellow>[" + signature +
               "]</color>";
    return description + " " + L::Localize("DescWords.MadeBy") + ": <color=yellow>[" + signature + "]</color>";
}

WeightAndPrice WeightAndPriceLines(const Item& item, int amount) {
    WeightAndPrice lines;
    // The stack limit decides, not the amount: one unit of a stackable item still gets three
    // lines. Three units of 0.5 kg at price 20 give 1.5 kg, 60 and 3.
    if (item.maximumStacks > 1) {
        AddLine(lines, "DescWords.TotalWeight", Kilograms(item.Weight * static_cast<float>(amount)));
        AddLine(lines, "DescWords.Price", std::to_string(item.BuyPrice * amount));
        AddLine(lines, "DescWords.Amount", std::to_string(amount));
    } else {
        AddLine(lines, "DescWords.Weight", Kilograms(item.Weight));
        AddLine(lines, "DescWords.Price", std::to_string(item.BuyPrice));
    }
    return lines;
}

std::string CategoryKey(const Item& item) {
    if (dynamic_cast<const Chest*>(&item)) return "DescWords.CategoryChest";
    if (dynamic_cast<const Helmet*>(&item)) return "DescWords.CategoryHelmet";
    if (dynamic_cast<const Pants*>(&item)) return "DescWords.CategoryPants";
    if (dynamic_cast<const Backpack*>(&item)) return "DescWords.CategoryBackpack";
    // Items of none of the classes above are named by their Category value.
    return "DescWords.Category" + EnumName(item.Category);
}

std::string WeaponKindText(const Weapon& weapon) {
    std::string kind;
    if (dynamic_cast<const MainWeapon*>(&weapon))
        kind = "DescWords.MainWeapon";
    else if (dynamic_cast<const AdditiveWeapon*>(&weapon))
        kind = "DescWords.AdditiveWeapon";
    else
        return {};
    return L::Localize("DescWords.Weapon." + EnumName(weapon.WeaponType)) + " " + L::Localize(kind);
}

// Matching goes by stat name, so one shared stat is enough, even if another magazine put it in the
// record. Without a record, or without modifiers, the magazine counts as unread.
bool MagazineRead(const Stuff& magazine, const SessionData* record) {
    if (!record) return false;
    return std::any_of(record->Magazines.begin(), record->Magazines.end(), [&](const auto& read) {
        return std::any_of(magazine.additiveMods.begin(), magazine.additiveMods.end(),
                           [&](const auto& mod) { return read.AttributeName == EnumName(mod.statType); });
    });
}

bool MayDrop(const Item& item) {
    if (Precious(item.rarityType)) return false;
    const auto* weapon = dynamic_cast<const Weapon*>(&item);
    // The sight's rarity is read only after the weapon is known to carry one.
    return !(weapon && weapon->Sight && Precious(weapon->Sight->rarityType));
}

}  // namespace greyfen::tooltip_texts
