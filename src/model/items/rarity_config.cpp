/*
 * Holds the rarity records of the run in one static instance, and converts between levels and
 * rarities with fixed bands that need no instance.
 */
#include "model/items/rarity_config.h"

#include "engine/assets/asset_store.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"

namespace greyfen {
namespace {

std::shared_ptr<RarityConfig>& CurrentInstance() {
    // Shares ownership with the caller, so the instance lives on until it is replaced or cleared,
    // even if the caller lets go.
    static std::shared_ptr<RarityConfig> instance;
    return instance;
}

}  // namespace

void RarityConfig::Rarity::Describe(engine::RecordSchema<Rarity>& schema) {
    schema.Required("RarityType", &Rarity::RarityType);
    schema.Required("Color", &Rarity::Color);
}

void RarityConfig::Describe(engine::RecordSchema<RarityConfig>& schema) {
    schema.Optional("rarityConfigList", &RarityConfig::rarityConfigList);
}

std::shared_ptr<RarityConfig> RarityConfig::Install(const RarityConfig& authored, engine::Container& container) {
    // Copied, so later changes to the authored object do not reach the instance.
    auto instance = std::make_shared<RarityConfig>(authored);
    container.Bind(*instance);
    CurrentInstance() = instance;
    return instance;
}

std::shared_ptr<RarityConfig> RarityConfig::Install(engine::AssetStore& assets, engine::Container& container) {
    // The loaded result is dereferenced without a check; the other overload makes the copy that
    // stays.
    return Install(*engine::LoadData<RarityConfig>(assets, kAssetPath), container);
}

RarityConfig* RarityConfig::Instance() { return CurrentInstance().get(); }

void RarityConfig::ClearInstance() { CurrentInstance().reset(); }

RarityConfig::Rarity RarityConfig::GetRarityByType(RarityType rarityType) {
    if (const RarityConfig* config = Instance())
        for (const Rarity& rarity : config->rarityConfigList)
            if (rarity.RarityType == rarityType) return rarity;
    return Rarity{};
}

RarityConfig::RarityType RarityConfig::GetRarityTypeByLevel(int level) {
    if (level < 25) return RarityType::Common;
    if (level < 75) return RarityType::Rare;
    if (level < 200) return RarityType::Legend;
    // Unique, Special and Modified never come from a level.
    return RarityType::Mythical;
}

RarityConfig::RarityType RarityConfig::GetRarityTypeByLevelForPlayer(int level) {
    // The bands differ from those for loot: level 24 is Rare here but Common there.
    if (level < 24) return RarityType::Common;
    if (level < 99) return RarityType::Rare;
    if (level < 499) return RarityType::Legend;
    return RarityType::Mythical;
}

int RarityConfig::GetLevelByType(RarityType rarityType) {
    auto& random = engine::Random::Shared();
    switch (rarityType) {
        case RarityType::Common:
            // The upper bound is excluded. The four bands match GetRarityTypeByLevel, so a drawn
            // level maps back to its rarity; change both together.
            return random.Range(1, 25);
        case RarityType::Rare:
            return random.Range(25, 75);
        case RarityType::Legend:
            return random.Range(75, 200);
        case RarityType::Mythical:
            return random.Range(200, 300);
        default:
            // Lies in the Common band, so Unique gives 15, which maps back to Common.
            return 15;
    }
}

}  // namespace greyfen
