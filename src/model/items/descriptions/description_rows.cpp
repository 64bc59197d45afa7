/*
 * Formats the shared pieces of item descriptions and looks up the modifier values and player
 * skills they quote. Most value forms wrap Number or Whole in a colour tag and end in a line
 * break, so that a value row lines up with its label row. Lookups tolerate absence: a missing
 * player, skill or modifier gives 0, an empty optional or a substitute name.
 */
#include "model/items/descriptions/description_rows.h"

#include "core/helpers/rounding.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "model/stats/limited_stat.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

namespace greyfen::description_rows {
namespace {

// A skill that has not been created counts as 0.
float ValueOf(const std::unique_ptr<StatsSystem::LimitedStat>& skill) { return skill ? skill->Value() : 0; }

}  // namespace

std::string Label(std::string_view key) { return L::Localize(key) + ": \n"; }

std::string Signed(float value) {
    // 5 gives a green +5 and -2 a red -2, whose minus comes from the number itself.
    if (value > 0) return "<color=green>+" + Number(value) + "</color>\n";
    return "<color=red>" + Number(value) + "</color>\n";
}

std::string InvertedSigned(float value) {
    // -3 gives a green -3; 0 falls through to the red form and reads +0.
    if (value < 0) return "<color=green>" + Number(value) + "</color>\n";
    return "<color=red>+" + Number(value) + "</color>\n";
}

std::string Whole(int value) { return std::to_string(value); }

std::string Number(float value) { return NumberText(value); }

std::string Kilograms(float weight) { return "<color=yellow>" + Number(weight) + " kg</color>\n"; }

std::string CategoryText(Category category) {
    // The caller must add the closing tag or leave it open on purpose; CategoryValue adds only the
    // line break.
    return "<color=green>" + L::Localize("DescWords.Category" + EnumName(category));
}

std::string CategoryValue(Category category) { return CategoryText(category) + "\n"; }

// maxDurability must not be 0, since the percentage divides by it. 45 of 60 gives 75% beside the
// label and 45/60 in the value column. Only the current figure is cut to a whole number; the
// maximum keeps its fraction.
DurabilityRows Durability(std::string_view labelKey, float durability, float maxDurability) {
    // The percentage stands beside the word, pushed right by spaces; the value column holds the figures.
    const float percent = durability / maxDurability * 100.0f;
    return {L::Localize(labelKey) + "<color=yellow>" + std::string(14, ' ') + Whole(TruncateToInt(percent)) +
                "%</color> \n",
            "<color=yellow>" + Whole(TruncateToInt(durability)) + "/" + Number(maxDurability) + "</color>\n"};
}

std::optional<float> FirstBaseValue(const std::vector<EquipableModifier>& modifiers, StatType statType) {
    // An entry of the right kind but without a modifier object is passed over, and the search goes
    // on to later entries.
    for (const auto& mod : modifiers)
        if (mod.statType == statType && mod.modifier) return mod.modifier->BaseValue;
    return std::nullopt;
}

float ModifierBase(const std::shared_ptr<StatsSystem::StatModifier>& modifier) {
    return modifier ? modifier->BaseValue : 0;
}

std::string StatName(EquipableModifier& modifier) {
    if (const StatsSystem::ModifiableStat* stat = modifier.Stat()) return stat->name;
    return EnumName(modifier.statType);
}

float LocalWeaponSkill(WeaponType weaponType) {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return 0;
    switch (weaponType) {
        case WeaponType::Pistol:
            return ValueOf(stats->pistol);
        case WeaponType::Shotgun:
            return ValueOf(stats->shotgun);
        case WeaponType::Automatic:
            return ValueOf(stats->automatic);
        case WeaponType::Sniper:
            return ValueOf(stats->sniperRifle);
        case WeaponType::Melee:
            return ValueOf(stats->melee);
    }
    // Reached for a weapon type that has no case above.
    return 0;
}

float LocalMedicineSkill() {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats ? ValueOf(stats->medicine) : 0;
}

float LocalCraftSkill() {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats ? ValueOf(stats->craft) : 0;
}

}  // namespace greyfen::description_rows
