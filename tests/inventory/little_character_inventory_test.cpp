/*
 * Checks a small mirror of the main inventory in both directions: each frame it takes over the
 * main cells, and on request it writes its own cells back. The fixture builds six bag cells and
 * two quick-use cells, matching the main layout, so that one index means the same cell on both
 * sides.
 */
#include "inventory/little_character_inventory.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/item_slot.h"
#include "inventory/stats_inventory_fixture.h"
#include "inventory/usable_item_slot.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class LittleCharacterInventoryTest : public testing_support::StatsInventoryTest {
protected:
    LittleCharacterInventoryTest() {
        auto& root = scene_->CreateObject("Little");
        // Hidden while it is built, so that the mirror comes alive only after its parents and the
        // main inventory are set.
        root.SetActive(false);
        auto& bag = root.CreateChild("Bag");
        for (int i = 0; i < 6; ++i) bag.CreateChild("Cell" + std::to_string(i)).AddComponent<ItemSlot>();
        auto& quick = root.CreateChild("QuickUse");
        for (int i = 0; i < 2; ++i) quick.CreateChild("Cell" + std::to_string(i)).AddComponent<UsableItemSlot>();
        little = &root.AddComponent<LittleCharacterInventory>();
        little->itemsParent = &bag;
        little->usableItemsParent = &quick;
        little->characterBigInventory = inventory;
        root.SetActive(true);
        Frame();
    }

    // Indices 0 to 5 are the bag and 6 to 7 the quick-use row; at() throws on a larger one.
    ItemSlot& Mirror(std::size_t i) { return *little->GetInventoryAndUsableItemSlots().at(i); }

    LittleCharacterInventory* little = nullptr;
};

TEST_F(LittleCharacterInventoryTest, TheMirrorLivesBesideTheMainInventoryWithoutTakingItsPlaceOrItsWeight) {
    EXPECT_EQ(CharacterInventory::Instance(), inventory);
    EXPECT_EQ(little->Owner().GetComponent<LittleCharacterInventory>(), little);  // not destroyed
    Put(Cell(0), "anvil");
    Frame();
    EXPECT_TRUE(inventory->IsOverweight);
    EXPECT_FALSE(little->IsOverweight);  // the main inventory alone weighs the items
    EXPECT_FLOAT_EQ(little->CurrentWeight, 0);
}

TEST_F(LittleCharacterInventoryTest, EachFrameItShowsTheMainCellsAndWritesItsOwnBackWhenAsked) {
    const auto ammo = Put(Cell(0), "ammo_r56", 12);
    Put(Cell(6), "bandage", 3);  // the quick-use row too
    Frame();
    EXPECT_EQ(Mirror(0).GetItem(), ammo);
    EXPECT_EQ(Mirror(0).Amount(), 12);
    EXPECT_EQ(Mirror(6).Amount(), 3);

    struct Changes {
        int count = 0;
        void Seen(BaseItemSlot*) { ++count; }
    } changes;
    // Listens only while nothing changes: a mirror that rewrote equal contents on each frame would
    // raise the count.
    Mirror(0).OnItemDataChanged.Add(&changes, &Changes::Seen);
    Advance(0.2);
    Mirror(0).OnItemDataChanged.Remove(&changes, &Changes::Seen);
    EXPECT_EQ(changes.count, 0);  // nothing changed, nothing written

    Cell(0).SetAmount(0);
    Frame();
    EXPECT_FALSE(Mirror(0).HasItem());

    // No frame may pass before UpdateMainInventory, since it could show the empty main cell 1 here
    // again and lose the 5.
    Mirror(1).SetItem(ammo);
    Mirror(1).SetAmount(5);
    little->UpdateMainInventory();
    EXPECT_EQ(Cell(1).GetItem(), ammo);
    EXPECT_EQ(Cell(1).Amount(), 5);

    little->HideLittleInventory();
    EXPECT_FALSE(little->Owner().ActiveSelf());
    little->ShowLittleInventory();
    EXPECT_TRUE(little->Owner().ActiveSelf());
}

}  // namespace
}  // namespace greyfen
