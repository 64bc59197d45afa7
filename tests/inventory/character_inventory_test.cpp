#include "engine/ui/ui_text.h"
#include "inventory/inventory_weight_text.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/stats/limited_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using CharacterInventoryTest = testing_support::StatsInventoryTest;

TEST_F(CharacterInventoryTest, TheLimitItselfIsNotOverweightOneUnitMoreIs) {
    PlayerFactory::SetLocalCharacter(character);
    const float limit = stats->weight->maxValue.Value();
    ASSERT_FLOAT_EQ(limit, 25);
    Put(Cell(0), "ammo_r56", 30);  // 15 kg
    Put(Worn(1), "vest");          // 6 kg, worn
    Put(Cell(6), "bandage", 10);   // 1 kg in the quick-use row
    Put(Cell(1), "ammo_r56", 6);   // 3 kg: 25 in all
    EXPECT_FLOAT_EQ(inventory->GetTotalItemsWeight(), 25);
    EXPECT_FALSE(inventory->IsOverweight);
    Cell(1).SetAmount(7);
    EXPECT_TRUE(inventory->IsOverweight);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), 0);
    Cell(1).SetAmount(6);
    EXPECT_FALSE(inventory->IsOverweight);
}

TEST_F(CharacterInventoryTest, HiddenBagCellsWeighHiddenQuickUseCellsDoNot) {
    Put(Cell(5), "anvil");
    Put(Cell(7), "anvil");
    Cell(7).Owner().SetActive(false);
    Cell(5).Owner().SetActive(false);
    EXPECT_FLOAT_EQ(inventory->GetTotalItemsWeight(), 50);
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots().size(), 7u);
}

TEST_F(CharacterInventoryTest, TheOverloadMessageComesAtMostOnceASecond) {
    Put(Cell(0), "anvil");
    EXPECT_TRUE(inventory->overweightIsAlreadyLogged);
    Advance(0.5);
    Put(Cell(1), "bandage");
    EXPECT_TRUE(inventory->overweightIsAlreadyLogged);  // still within the second: no second message
    Advance(0.6);
    EXPECT_FALSE(inventory->overweightIsAlreadyLogged);
    Cell(1).SetAmount(2);  // still overweight: the message comes again
    EXPECT_TRUE(inventory->overweightIsAlreadyLogged);
}

TEST_F(CharacterInventoryTest, TheWeightFollowsTheItemsWhileTheWindowIsHiddenAndAfterTheInventoryWasOff) {
    inventory->SetEnabled(false);
    inventory->SetEnabled(true);
    Put(Cell(0), "anvil");
    EXPECT_TRUE(inventory->IsOverweight);
    inventory->SetEnabled(false);
    Cell(0).SetAmount(0);
    EXPECT_FALSE(inventory->IsOverweight);
    inventory->SetEnabled(true);
    inventory->Owner().SetActive(false);  // the window closed: items still come and go
    Put(Cell(1), "anvil");
    EXPECT_TRUE(inventory->IsOverweight);
    Cell(1).SetAmount(0);
    inventory->Owner().SetActive(true);
    Put(Cell(2), "bandage");  // attached once, checked once
    EXPECT_FALSE(inventory->IsOverweight);
}

TEST_F(CharacterInventoryTest, OneItemNeedsAnEmptyBagCellEvenWhereAStackHasRoom) {
    Put(Cell(0), "bandage", 3);
    for (std::size_t i = 1; i < 6; ++i) Put(Cell(i), "anvil");
    EXPECT_FALSE(inventory->CheckFreeSlots());
    EXPECT_FALSE(inventory->AddItem(Copy("bandage")));
    EXPECT_EQ(Cell(0).Amount(), 3);
    EXPECT_FALSE(inventory->AddItem(nullptr));
}

TEST_F(CharacterInventoryTest, ACountArrivesWholeOrNotAtAll) {
    for (std::size_t i = 1; i < 6; ++i) Put(Cell(i), "anvil");
    // One free cell: the 30 rounds stack into it, the first unit making the stack.
    EXPECT_TRUE(inventory->AddItem(Copy("ammo_r56"), 30));
    EXPECT_EQ(Cell(0).Amount(), 30);

    Cell(0).SetAmount(0);
    Cell(1).SetAmount(0);
    // Two rifles need two cells: both get one, each its own object.
    EXPECT_TRUE(inventory->AddItem(Copy("rifle"), 2));
    EXPECT_EQ(Cell(0).Amount(), 1);
    EXPECT_EQ(Cell(1).Amount(), 1);
    EXPECT_NE(Cell(0).GetItem(), Cell(1).GetItem());

    Cell(0).SetAmount(0);
    Cell(1).SetAmount(0);
    Put(Cell(1), "anvil");
    EXPECT_FALSE(inventory->AddItem(Copy("rifle"), 2));  // room for one of two: nothing changes
    EXPECT_FALSE(Cell(0).HasItem());
    EXPECT_FALSE(inventory->AddItem(Copy("ammo_r56"), 31));  // the last unit finds no empty cell
    EXPECT_FALSE(Cell(0).HasItem());
    for (int count : {0, -3}) {  // no count places nothing
        EXPECT_FALSE(inventory->AddItem(Copy("ammo_r56"), count)) << count;
        EXPECT_FALSE(Cell(0).HasItem()) << count;
    }
}

TEST_F(CharacterInventoryTest, CellsAreNumberedInListOrderAndMarkedAsTheCharacters) {
    const auto all = inventory->GetInventoryAndUsableItemSlots();
    const auto bag = inventory->GetOnlyInventoryItemSlots();
    ASSERT_EQ(all.size(), 8u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->slotId, i);
        EXPECT_TRUE(all[i]->isCharacters);
    }
    for (std::size_t i = 0; i < bag.size(); ++i) EXPECT_EQ(bag[i], all[i]);
    Put(Cell(2), "anvil");
    EXPECT_EQ(inventory->GetOnlyInventorySlots().size(), 1u);
    EXPECT_EQ(inventory->GetInventoryAndUsableSlots().size(), 3u);  // the filled bag cell and both quick-use cells
}

TEST_F(CharacterInventoryTest, OpeningTheWindowShowsTheWeightWithOneDecimalAndTheLimit) {
    Put(Cell(0), "ammo_r56", 25);  // before the window has a weight line: nothing is drawn
    auto& line = window->CreateChild("Weight").AddComponent<engine::UiText>();
    inventory->weightText = &line;
    auto& panel = window->CreateChild("Panel");
    panel.SetActive(false);
    panel.AddComponent<InventoryWeightText>().charInventory = inventory;
    Advance(0.3);
    EXPECT_EQ(line.Text(), "");
    panel.SetActive(true);  // the window opens
    Advance(0.15);
    EXPECT_EQ(line.Text(), "");  // the refresh waits 100 ms, the line 100 ms more
    Advance(0.15);
    EXPECT_EQ(line.Text(), "DescWords.Weight: 12.5/25");
}

}  // namespace
}  // namespace greyfen
