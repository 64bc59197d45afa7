#pragma once

// The shipped content with its items: every data type and the item database installed as well.
#include "app/component_types.h"
#include "core/popups/popup_fixture.h"
#include "engine/assets/data_asset.h"
#include "model/items/item_database.h"

#include <memory>

namespace testing_support {

class ShippedItemsTest : public ShippedContentTest {
protected:
    ShippedItemsTest() {
        greyfen::RegisterGameDataAssets(data_);
        data_.InstallLoader(assets_);
        database_ = greyfen::ItemDatabase::Install(assets_, engine_.ProjectContext());
    }
    ~ShippedItemsTest() override { database_.reset(); }

    engine::DataAssetRegistry data_;
    std::unique_ptr<greyfen::ItemDatabase> database_;
};

}  // namespace testing_support
