#pragma once

#include "model/items/equipable_modifier.h"
#include "model/items/item_enums.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

namespace StatsSystem {
class StatModifier;
}

/// The pieces that every item description is written with, so that all of them read alike: label rows, the
/// coloured value forms, the durability block, and what they read of the local player.
namespace description_rows {

/// The localised key followed by ": " and a line break: the usual label row.
std::string Label(std::string_view key);

/// A signed change on its own row: green with "+" above 0, otherwise red (0 shows red, without a sign).
std::string Signed(float value);
/// The same for a value where less is better: green below 0, otherwise red with "+".
std::string InvertedSigned(float value);

/// A whole number as the descriptions write it.
std::string Whole(int value);
/// A number in its shortest general form (5, 0.25, -12.5).
std::string Number(float value);
/// A weight in yellow with its unit, on its own row.
std::string Kilograms(float weight);

/// The item's category in green, its tag left open, without and with the line break.
std::string CategoryText(Category category);
std::string CategoryValue(Category category);

/// The two halves of a durability block: the word with the percentage beside it, and current/maximum.
struct DurabilityRows {
    std::string label;
    std::string value;
};
DurabilityRows Durability(std::string_view labelKey, float durability, float maxDurability);

/// The authored value of the first modifier of that kind in the list; nothing when there is none.
std::optional<float> FirstBaseValue(const std::vector<EquipableModifier>& modifiers, StatType statType);
/// The authored value of a modifier; 0 when there is none.
float ModifierBase(const std::shared_ptr<StatsSystem::StatModifier>& modifier);
/// The name of the local player's stat that the modifier acts on; the kind's name while there is no player.
std::string StatName(EquipableModifier& modifier);

/// The local player's current skill for a weapon family, for medicine and for craft; 0 without a player.
float LocalWeaponSkill(WeaponType weaponType);
float LocalMedicineSkill();
float LocalCraftSkill();

}  // namespace description_rows
}  // namespace greyfen
