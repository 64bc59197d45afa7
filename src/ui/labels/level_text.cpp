/*
 * Builds the coloured level text for labels. Each public function settles on a rarity, by the
 * player rule, the NPC rule or as given, and LevelText turns it into a name, then a colour code,
 * and wraps only the number in the colour tag.
 */
#include "ui/labels/level_text.h"

#include "core/text/color_to_hex.h"
#include "core/text/localize.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/rarity_config.h"

#include <fmt/format.h>

namespace greyfen {
namespace {

std::string RarityName(RarityConfig::RarityType rarity) {
    for (const auto& [value, name] : engine::EnumNames<RarityConfig::RarityType>::values)
        if (value == rarity) return name;
    // A value outside the enum's table yields an empty name, which LevelText still passes on to
    // the colour lookup.
    return {};
}

std::string LevelText(int level, RarityConfig::RarityType rarity) {
    const std::string rarityName = RarityName(rarity);
    // Without the colour asset the code comes from the static table instead.
    const ItemRarityColors* colors = ItemRarityColors::singleton();
    const std::string code = colors ? ColorToHex::ColorToHexCode(colors->GetRarityColor(rarityName), true)
                                    : ItemRarityColors::GetRarityColorHex(rarityName);
    return fmt::format("{} <color={}>{}</color>", L::Localize("DescWords.Lvl"), code, level);
}

}  // namespace

std::string PlayerLevelText(int level) { return LevelText(level, RarityConfig::GetRarityTypeByLevelForPlayer(level)); }

std::string NpcLevelText(int level) { return LevelText(level, RarityConfig::GetRarityTypeByLevel(level)); }

std::string RarityLevelText(int level, RarityConfig::RarityType rarity) { return LevelText(level, rarity); }

}  // namespace greyfen
