#include "app/component_types.h"
#include "engine/assets/data_asset.h"

namespace greyfen {

void RegisterGameDataAssets(engine::DataAssetRegistry& registry) { (void)registry; }

}  // namespace greyfen
