#pragma once

#include <string>
#include <string_view>

namespace greyfen {

class Item;
class WearableItem;

/// The texts of the workbench window, built from the localised words.
namespace workbench_text {

/// The name with every occurrence of the prefix taken out ("Rusty_", "Worn_").
std::string Without(std::string name, std::string_view prefix);
/// A number as the window writes plain numbers: at most seven significant digits, no trailing zeros.
std::string General(double value);
/// A yellow prompt ("put an item here").
std::string Prompt(std::string_view key);
/// "Workbench (Efficiency=90%)" in the colour of the workbench's quality.
std::string WorkbenchName(const std::string& quality, float coefficient);
/// The condition, complexity and gain of a repair; the gain is already scaled by the efficiency.
std::string RepairText(const WearableItem& item, float complexity, float gain);
/// What dismantling gives: count spare parts, and a weapon's modules and loaded rounds.
std::string DemountText(const Item& item, int count);
/// The quest popup's line about count spare parts.
std::string DemountQuestText(int count);
/// The material line of the modification page: a coloured name and the count needed.
std::string MaterialLine(const std::string& rarity, const std::string& name, int count);
/// The modification button's caption for a job of that many seconds.
std::string ModificationCaption(int seconds);

}  // namespace workbench_text
}  // namespace greyfen
