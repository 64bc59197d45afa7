/*
 * Opens a shop object twice, by switching it off and on, and checks that its cover child stays off
 * before the room fixture's join and comes on after it.
 */
#include "inventory/shop/prem_shop_block_panel.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class ShopCoverTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    ShopCoverTest() : store_(content_.Root()) { UseRooms(store_); }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

TEST_F(ShopCoverTest, TheShopIsCoveredAtEachOpeningWhileInARoomOnly) {
    auto& shop = scene_->CreateObject("Shop");
    // Kept off while it is put together, so that the panel already has its child when the
    // activation under test comes.
    shop.SetActive(false);
    auto& cover = shop.CreateChild("Cover");
    shop.AddComponent<PremShopBlockPanel>().child = cover;
    shop.SetActive(true);
    EXPECT_FALSE(cover.ActiveSelf());

    EngineOpensOtherJoins();
    shop.SetActive(false);
    shop.SetActive(true);
    EXPECT_TRUE(cover.ActiveSelf());
}

}  // namespace
}  // namespace greyfen
