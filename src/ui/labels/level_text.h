#pragma once

#include "model/items/rarity_config.h"

#include <string>

namespace greyfen {

/// The level text of the overhead labels: the localised "DescWords.Lvl" and the level in the colour of the
/// rarity that the player's level rule gives it.
std::string PlayerLevelText(int level);
/// The same by the non-player units' rule.
std::string NpcLevelText(int level);
/// The same in the colour of a rarity given.
std::string RarityLevelText(int level, RarityConfig::RarityType rarity);

}  // namespace greyfen
