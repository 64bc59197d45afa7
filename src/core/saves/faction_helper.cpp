/*
 * Goes through the loaded assets in order and returns the first whose path stem equals the name,
 * so "x/Wolves.asset" answers to "Wolves".
 */
#include "core/saves/faction_helper.h"

#include "core/saves/load_resources.h"
#include "quests/fractions/fraction.h"

#include <filesystem>

namespace greyfen {

std::shared_ptr<const Fraction> FactionHelper::GetFractionByName(std::string_view name) {
    for (const auto& fraction : LoadResources::LoadData())
        if (std::filesystem::path(fraction->AssetPath()).stem() == name) return fraction;
    return nullptr;
}

}  // namespace greyfen
