#include "app/component_types.h"
#include "engine/assets/data_asset.h"
#include "quests/fractions/fraction.h"

namespace greyfen {

void RegisterGameDataAssets(engine::DataAssetRegistry& registry) {
    registry.Register<Fraction>("Fraction");
    registry.Register<FractionType>("FractionType");
}

}  // namespace greyfen
