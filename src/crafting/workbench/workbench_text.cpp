/*
 * Builds the strings that the workbench window shows, joining texts looked up by key with colour
 * tags and formatted numbers. The functions keep no state and change no item, so they can be
 * called in any order. The smaller ones serve the larger: numbers pass through General, and
 * DemountText assembles its lines from ModuleLine and Without. The modification page also uses
 * Without to form the names it searches materials by, so a change there affects more than display.
 */
#include "crafting/workbench/workbench_text.h"

#include "core/text/localize.h"
#include "core/text/quality_text.h"
#include "model/items/ammo.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/launcher_module.h"
#include "model/items/pants.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"

#include <fmt/format.h>

#include <cmath>

namespace greyfen::workbench_text {
namespace {

// MaterialLine writes its own rule with the line break in front, so a change of look has to be
// made in both places.
constexpr std::string_view kSeparator = "————————————\n";

std::string Hex(RarityConfig::RarityType rarity) { return ItemRarityColors::GetRarityColorHex(EnumName(rarity)); }

/// Whole percent as the window shows it, rounded half away from zero.
std::string WholePercent(const WearableItem& item) {
    // A maximum of zero gives 0% instead of a division by zero. A durability of 5 out of 8 gives
    // 62.5, shown as 63.
    const float share = item.MaxDurability == 0 ? 0 : item.Durability / item.MaxDurability;
    return fmt::format("{}", static_cast<long>(std::round(share * 100.0F)));
}

// A module named "false" counts as none, like a null or unnamed one. The empty result lets
// DemountText append it without a check.
std::string ModuleLine(const Item* module) {
    if (!module || module->itemName.empty() || module->itemName == "false") return {};
    return "<color=yellow>[" + L::Localize("Stuff." + module->itemName) + "]</color>(+1)\n" + std::string(kSeparator);
}

}  // namespace

// Removes the text wherever it occurs, not just at the start: "Worn_Worn_Cap" becomes "Cap". The
// prefix must not be empty, because an empty one is found at position 0 every time and the loop
// would not end.
std::string Without(std::string name, std::string_view prefix) {
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) name.erase(at, prefix.size());
    return name;
}

// Seven significant digits hide the noise of a float widened to double, so 0.1F prints as "0.1".
// Larger values switch to an exponent: 12345678 becomes "1.234568e+07". The test for zero also
// keeps a negative zero from printing as "-0".
std::string General(double value) {
    if (value == 0) return "0";
    return fmt::format("{:.7g}", value);
}

std::string Prompt(std::string_view key) { return "<color=yellow>" + L::Localize(key) + "</color>"; }

std::string WorkbenchName(const std::string& quality, float coefficient) {
    // The coefficient is a share of one: 1.25 is shown as 125%.
    return "<color=" + ItemRarityColors::GetRarityColorHex(quality) + ">" +
           fmt::format("{} ({}={}%)</color>", L::Localize("DescWords.Workbench"), L::Localize("DescWords.Efficiency"),
                       static_cast<long>(std::round(coefficient * 100.0F)));
}

// An item below its maximum gets the repair offer, any other the notice that none is needed. The
// complexity is a share, so 0.5 prints as 50%, while the gain is already in percent and prints as
// given.
std::string RepairText(const WearableItem& item, float complexity, float gain) {
    const std::string rarity = EnumName(item.rarityType);
    if (item.Durability < item.MaxDurability)
        return "\n" + L::Localize("DescWords.Condition") + ":\n<color=yellow>" + WholePercent(item) + "%</color>\n\n" +
               L::Localize("DescWords.Complexity") + ":\n<color=" + Hex(item.rarityType) + ">" + QualityText(rarity) +
               "(" + General(complexity * 100.0F) + "%)</color>\n\n" + L::Localize("DescWords.Repair") + "(-1 " +
               L::Localize("DescWords.Kit") + "):\n" + L::Localize("DescWords.Condition") + ":\n<color=lime>+" +
               General(gain) + "%</color> " + L::Localize("DescWords.Durability");
    return "<color=lime>" + L::Localize("DescWords.RepairNotRequired") + "</color>\n\n\n\n" +
           L::Localize("DescWords.Condition") + "-<color=lime>" + WholePercent(item) + "%</color>\n\n";
}

// Lists what taking the item apart yields. Weapons return from their own branch with modules and
// ammunition; helmets, pants and chests get a single line, and any other item only the heading.
std::string DemountText(const Item& item, int count) {
    std::string text = L::Localize("DescWords.WeGet") + "\n";
    const std::string category = L::Localize("DescWords.CategorySparePart");
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) {
        // This is the same choice between itemName and artDescKey that MaterialName makes on the
        // modification page, so the two should be changed together.
        const bool ownName = weapon->rarityType == RarityConfig::RarityType::Modified || weapon->itemName.empty();
        const std::string name =
            L::Localize(std::string(dynamic_cast<const Detector*>(weapon) ? "Gadget." : "Weapon.") +
                        (ownName ? weapon->itemName : weapon->artDescKey));
        text += "<color=" + Hex(weapon->rarityType) + ">[" + category + " " + name +
                fmt::format("]</color>(+{})\n", count) + std::string(kSeparator);
        text += ModuleLine(weapon->Sight.get());
        text += ModuleLine(weapon->Launcher.get());
        // Loaded rounds are listed for firearms only; an empty magazine adds no line.
        if (weapon->Ammo.x > 0 && weapon->WeaponType != WeaponType::Melee)
            text += fmt::format("<color=teal>[{}]</color>(+{})\n",
                                L::Localize("Stuff." + (weapon->ammoType ? weapon->ammoType->itemName : std::string())),
                                General(weapon->Ammo.x)) +
                    std::string(kSeparator);
        return text;
    }
    if (dynamic_cast<const Helmet*>(&item) || dynamic_cast<const Pants*>(&item) || dynamic_cast<const Chest*>(&item)) {
        const std::string name = L::Localize(EnumName(item.Type) + "." + Without(item.itemName, "Worn_"));
        text += "<color=" + Hex(item.rarityType) + ">[" + category + " " + name +
                fmt::format("]</color>(+{})\n", count) + std::string(kSeparator);
    }
    return text;
}

std::string DemountQuestText(int count) {
    return fmt::format("{} {} (<color=yellow>x{}</color>) {}", L::Localize("DescWords.DemountDesc"),
                       L::Localize("DescWords.CategorySparePart"), count, L::Localize("DescWords.ForItem"));
}

std::string MaterialLine(const std::string& rarity, const std::string& name, int count) {
    // Starts with a line break, so the result can be appended directly to a page.
    return "\n————————————\n<color=" + ItemRarityColors::GetRarityColorHex(rarity) + ">[" + name +
           fmt::format("]</color>({})", count);
}

// Parts that are zero are left out: 95 seconds gives 1 minute and 35 seconds, and 120 gives the
// minutes alone.
std::string ModificationCaption(int seconds) {
    std::string caption = L::Localize("DescWords.Modification") + " ";
    const int withinHour = seconds % 3600;
    if (withinHour >= 60) caption += fmt::format("{} {} ", withinHour / 60, L::Localize("DescWords.Mint"));
    if (seconds % 60 > 0) caption += fmt::format("{} {}", seconds % 60, L::Localize("DescWords.Sec"));
    // Trims the space left behind when there are no seconds to show. A caption of nothing but
    // spaces becomes an empty string.
    const auto first = caption.find_first_not_of(' ');
    const auto last = caption.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : caption.substr(first, last - first + 1);
}

}  // namespace greyfen::workbench_text
