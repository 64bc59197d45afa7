#pragma once

#include "app/component_types.h"
#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "model/items/item_database.h"
#include "support/engine_fixture.h"

#include <memory>

namespace testing_support {

/// The engine fixture over the game's own content and items: every component and data type registered, its
/// store bound for templates, and its item database installed.
class ShippedItemsTest : public EngineTest {
protected:
    ShippedItemsTest() : assets_(GREYFEN_CONTENT_DIR) {
        greyfen::RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        greyfen::RegisterGameDataAssets(data_);
        data_.InstallLoader(assets_);
        engine_.ProjectContext().Bind(assets_);
        database_ = greyfen::ItemDatabase::Install(assets_, engine_.ProjectContext());
    }
    ~ShippedItemsTest() override { database_.reset(); }

    engine::AssetStore assets_;
    engine::DataAssetRegistry data_;
    std::unique_ptr<greyfen::ItemDatabase> database_;
};

}  // namespace testing_support
