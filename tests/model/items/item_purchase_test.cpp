/*
 * Checks buying an item for euros from the charge through the bag to the save file. The test sets
 * the money, calls BuyItemForEuro() on a copy of the template, and then compares the stat, the
 * first slot and the record read back from disk. A refused purchase must leave money and file
 * alone.
 */
#include "model/items/item.h"

#include "core/text/localize.h"
#include "model/items/stats_character_fixture.h"
#include "support/shown_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

class ItemPurchaseTest : public testing_support::StatsCharacterTest {
protected:
    ItemPurchaseTest() {
        // A unit price of 120 / 50 = 2 for a stack of 30: 60 in all.
        content.Write("items/bolts.json", R"({"type": "Item", "id": "bolts", "itemName": "Bolts",
            "BuyPrice": 120, "maximumStacks": 30})");
        bolts = content.Load("items/bolts.json");
    }

    // Adds up the bolts over all saved slots, so the answer doesn't depend on where the stack
    // lies. A missing inventory counts as 0, and empty slots are skipped.
    int StoredCount(const SessionData& saved) const {
        int count = 0;
        if (saved.inventory)
            for (const auto& entry : *saved.inventory)
                if (entry && entry->Id == "bolts") count += entry->count;
        return count;
    }

    std::shared_ptr<const Item> bolts;
};

TEST_F(ItemPurchaseTest, APurchaseChargesAddsTheWholeStackAndSavesBoth) {
    stats->NEuro.SetValue(100);
    bolts->GetCopy()->BuyItemForEuro();
    EXPECT_EQ(stats->NEuro.Value(), 40);
    ItemSlot* slot = inventory->GetInventoryAndUsableItemSlots()[0];
    ASSERT_TRUE(slot->HasItem());
    EXPECT_EQ(slot->GetItem()->ID(), "bolts");
    EXPECT_EQ(slot->Amount(), 30);
    // Saved() reads the file again, so this fails unless the purchase itself has written both the
    // charge and the stack.
    const SessionData saved = Saved();
    EXPECT_EQ(saved.stats.euro, 40);
    EXPECT_EQ(StoredCount(saved), 30);
}

TEST_F(ItemPurchaseTest, TooLittleMoneyOrAFullBagChargesNothing) {
    testing_support::ShownLog log(engine_, *scene_);
    // One euro short of the price of 60.
    stats->NEuro.SetValue(59);
    bolts->GetCopy()->BuyItemForEuro();
    EXPECT_EQ(stats->NEuro.Value(), 59);
    EXPECT_EQ(Saved().stats.euro, 59);
    EXPECT_EQ(StoredCount(Saved()), 0);

    content.Write("items/stone.json", R"({"type": "Item", "id": "stone"})");
    // Stones can't merge with bolts, so six of them leave no place for the purchase.
    for (int slot = 0; slot < 6; ++slot) Put(slot, "items/stone.json");
    stats->NEuro.SetValue(100);
    bolts->GetCopy()->BuyItemForEuro();
    EXPECT_EQ(stats->NEuro.Value(), 100);
    EXPECT_EQ(Saved().stats.euro, 100);
    EXPECT_EQ(StoredCount(Saved()), 0);
    // The log has been open since the first attempt, so its single line also shows that too little
    // money puts nothing there.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"<color=red> " + L::Localize("DescWords.NoFreeSpace")});
}

}  // namespace
}  // namespace greyfen
