/*
 * Checks the edges of a purchase with ammunition: money that exactly covers the price, and a bag
 * without room. It compares the money, the slot and the saved record after the call.
 */
#include "model/items/item.h"
#include "model/items/stats_character_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class PurchaseTest : public testing_support::StatsCharacterTest {
protected:
    PurchaseTest() {
        content.Write("items/ammo.json", R"({"type": "Ammo", "id": "ammo", "Category": "Ammo", "BuyPrice": 120,
            "maximumStacks": 30})");
        ammo = content.Load("items/ammo.json");
    }

    std::shared_ptr<const Item> ammo;
};

// The price is 120 / 50 = 2, times 30, so 60 euros are just enough and leave 0.
TEST_F(PurchaseTest, ExactlyThePriceBuysAFullStackAndTheFileHoldsBothChargeAndStack) {
    stats->NEuro.SetValue(60);
    ammo->GetCopy()->BuyItemForEuro();
    EXPECT_FLOAT_EQ(stats->NEuro.Value(), 0);
    auto* slot = inventory->GetInventoryAndUsableItemSlots()[0];
    ASSERT_TRUE(slot->HasItem());
    EXPECT_EQ(slot->GetItem()->ID(), "ammo");
    EXPECT_EQ(slot->Amount(), 30);
    // The bag must hold a copy, since the template is shared.
    EXPECT_NE(slot->GetItem().get(), ammo.get());

    const SessionData saved = Saved();
    EXPECT_EQ(saved.stats.euro, 0);
    // The ASSERT lines stop the test before an empty optional or list is read.
    ASSERT_TRUE(saved.inventory.has_value());
    ASSERT_FALSE(saved.inventory->empty());
    ASSERT_TRUE((*saved.inventory)[0].has_value());
    EXPECT_EQ((*saved.inventory)[0]->Id, "ammo");
    EXPECT_EQ((*saved.inventory)[0]->count, 30);
}

TEST_F(PurchaseTest, WithoutAFreeSlotNothingIsCharged) {
    // The slots hold full stacks of the same item, so the new one can't merge into them either.
    for (int i = 0; i < 6; ++i) Put(i, "items/ammo.json", 30);
    stats->NEuro.SetValue(100);
    // The sale price is about 2.4 x 30 x 0.5 = 36, well within 100, so only the missing room stops
    // the purchase.
    ammo->GetCopy()->BuyItemForEuroSale(0.5f);
    EXPECT_FLOAT_EQ(stats->NEuro.Value(), 100);
}

}  // namespace
}  // namespace greyfen
