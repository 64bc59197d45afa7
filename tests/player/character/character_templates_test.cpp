#include "app/component_types.h"
#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/scene/schema.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

// The shipped character templates load with every field and reference resolved: the offline one and the one
// that the room makes for every player.
TEST(CharacterTemplatesTest, TheOfflineAndTheOnlineCharacterLoadWhole) {
    RegisterAllComponents();
    engine::AssetStore assets(GREYFEN_CONTENT_DIR);
    engine::RegisterEngineAssets(assets);
    engine::DataAssetRegistry data;
    RegisterGameDataAssets(data);
    data.InstallLoader(assets);
    engine::TemplateBuilder builder(assets);
    for (const char* path : {"templates/characters/player.json", "templates/characters/online_player.json"}) {
        try {
            builder.Check(path);
        } catch (const engine::ContentError& fault) {
            ADD_FAILURE() << fault.what();
        }
    }
}

}  // namespace
}  // namespace greyfen
