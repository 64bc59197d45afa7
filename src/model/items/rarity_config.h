#pragma once

#include "engine/assets/data_asset.h"
#include "engine/render/color.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AssetStore;
class Container;
}  // namespace engine

namespace greyfen {

/// The rarity records of the game, authored once (content/configs/rarity.json) and loaded at start: the
/// colour of each rarity, and the tables of rarity by level and level by rarity.
class RarityConfig : public engine::DataAsset {
public:
    enum class RarityType {
        Common = 0,
        Rare = 1,
        Legend = 2,
        Mythical = 3,
        Unique = 4,
        Special = 5,
        Modified = 6,
    };

    /// One rarity and its colour.
    struct Rarity {
        RarityConfig::RarityType RarityType = RarityConfig::RarityType::Common;
        engine::Color Color = engine::Color::Clear();

        static void Describe(engine::RecordSchema<Rarity>& schema);
    };

    /// Where the authored records lie.
    static constexpr std::string_view kAssetPath = "configs/rarity.json";

    RarityConfig() = default;
    RarityConfig(const RarityConfig& other) : DataAsset(other), rarityConfigList(other.rarityConfigList) {}

    std::vector<Rarity> rarityConfigList;

    /// The installer step: a copy of the authored records becomes the instance of the run, bound in the
    /// container and kept in the static instance (it replaces an earlier one). The caller keeps the owner.
    static std::shared_ptr<RarityConfig> Install(const RarityConfig& authored, engine::Container& container);
    /// Loads kAssetPath and installs it.
    static std::shared_ptr<RarityConfig> Install(engine::AssetStore& assets, engine::Container& container);
    /// The instance of the run, or nullptr before the installer ran (or after a test cleared it).
    static RarityConfig* Instance();
    static void ClearInstance();

    /// The first record of that rarity; the zero record (Common, transparent black) when there is none or no
    /// instance exists.
    static Rarity GetRarityByType(RarityType rarityType);
    /// NPC and loot levels: below 25 Common, to 74 Rare, to 199 Legend, then Mythical.
    static RarityType GetRarityTypeByLevel(int level);
    /// The player's level: below 24 Common, to 98 Rare, to 498 Legend, then Mythical.
    static RarityType GetRarityTypeByLevelForPlayer(int level);
    /// A random level of the rarity's band (Common 1-24, Rare 25-74, Legend 75-199, Mythical 200-299); 15 for
    /// any other rarity.
    static int GetLevelByType(RarityType rarityType);

    static void Describe(engine::RecordSchema<RarityConfig>& schema);
};

using RarityType = RarityConfig::RarityType;
using Rarity = RarityConfig::Rarity;

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::RarityConfig::RarityType> {
    static constexpr const char* typeName = "RarityType";
    static constexpr std::pair<greyfen::RarityConfig::RarityType, const char*> values[] = {
        {greyfen::RarityConfig::RarityType::Common, "Common"},
        {greyfen::RarityConfig::RarityType::Rare, "Rare"},
        {greyfen::RarityConfig::RarityType::Legend, "Legend"},
        {greyfen::RarityConfig::RarityType::Mythical, "Mythical"},
        {greyfen::RarityConfig::RarityType::Unique, "Unique"},
        {greyfen::RarityConfig::RarityType::Special, "Special"},
        {greyfen::RarityConfig::RarityType::Modified, "Modified"},
    };
};
