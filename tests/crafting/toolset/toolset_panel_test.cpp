#include "crafting/toolset/toolset_panel.h"

#include "crafting/crafting_window_fixture.h"
#include "inventory/container_records.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using R = RarityType;

/// The shipped toolset window over a bag of four cells.
class ToolsetPanelTest : public testing_support::CraftingWindowTest {
protected:
    ToolsetPanelTest() : panel(*toolsWindow->GetComponent<ToolsetPanel>()) {}

    /// Opens the window with a stack of toolsets and the item in the item cell.
    void Open(R toolRarity, int tools, const std::shared_ptr<Item>& worked) {
        ASSERT_TRUE(panel.PutTools(Tools(toolRarity), tools));
        if (worked) {
            panel.itemSlot->SetItem(worked);
            panel.itemSlot->SetAmount(1);
        }
        Frame();
    }
    std::shared_ptr<greyfen::Helmet> Worn(R rarity, float durability, std::string name = "Worn_Hardhat") {
        auto helmet = Copy<greyfen::Helmet>("helmet");
        helmet->rarityType = rarity;
        helmet->Durability = durability;
        helmet->itemName = std::move(name);
        return helmet;
    }
    bool WaitShown() const { return board->waitPanel->Owner().ActiveSelf(); }

    ToolsetPanel& panel;
};

TEST_F(ToolsetPanelTest, TheTablesGoByTheRaritiesOfToolsetAndItem) {
    struct Case {
        R tools, item;
        int seconds, percent, parts;
    };
    const Case cases[] = {
        {R::Common, R::Mythical, 32, 0, 0},   {R::Legend, R::Rare, 4, 100, 8},  {R::Rare, R::Modified, 0, 50, 0},
        {R::Mythical, R::Unique, 2, 100, 16}, {R::Common, R::Common, 4, 25, 4}, {R::Mythical, R::Special, 0, 0, 0},
        {R::Unique, R::Common, 0, 0, 0},      {R::Legend, R::Legend, 8, 25, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.tools) + " on " + EnumName(c.item));
        EXPECT_EQ(ToolsetPanel::CalculateDuration(c.tools, c.item), c.seconds);
        EXPECT_EQ(ToolsetPanel::CalculateRepairPercent(c.tools, c.item), c.percent);
        EXPECT_EQ(ToolsetPanel::CalculateDetailQuantity(c.tools, c.item), c.parts);
    }
    EXPECT_FLOAT_EQ(ToolsetPanel::GetRarityCoef("Mythical"), 2);
    EXPECT_FLOAT_EQ(ToolsetPanel::GetRarityCoef("Special"), 0.2F);
    EXPECT_FLOAT_EQ(ToolsetPanel::GetRarityCoef("Whatever"), 0.25F);
}

TEST_F(ToolsetPanelTest, ARepairWaitsBehindTheWaitPanelThenAddsItsShareAndUsesOneToolset) {
    struct Case {
        R tools, item;
        float start, seconds, after;
    };
    // 60 % and 100 % more is clamped at the maximum; a Common toolset does nothing to a Mythical item but is
    // still used up.
    const Case cases[] = {{R::Legend, R::Rare, 60, 4, 100},  {R::Common, R::Mythical, 40, 32, 40},
                          {R::Rare, R::Common, 10, 3, 100},  {R::Common, R::Common, 50, 4, 75},
                          {R::Common, R::Common, 45, 4, 70}, {R::Common, R::Mythical, 45, 32, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.tools) + " on " + EnumName(c.item));
        auto helmet = Worn(c.item, c.start);
        Open(c.tools, 3, helmet);
        panel.RepairItem();
        EXPECT_TRUE(WaitShown());
        Advance(c.seconds - 0.5F);
        EXPECT_FLOAT_EQ(helmet->Durability, c.start);
        EXPECT_EQ(panel.toolSlot->Amount(), 3);
        Advance(1);
        EXPECT_FLOAT_EQ(helmet->Durability, c.after);
        EXPECT_EQ(panel.toolSlot->Amount(), 2);
        EXPECT_FALSE(panel.JobRunning());
        panel.Close();
        EXPECT_FALSE(toolsWindow->ActiveSelf());
        inventory->Clear();
    }
    // At full durability nothing starts and nothing is used.
    Open(R::Rare, 2, Worn(R::Common, 100));
    panel.RepairItem();
    EXPECT_FALSE(panel.JobRunning());
    EXPECT_EQ(panel.toolSlot->Amount(), 2);
}

TEST_F(ToolsetPanelTest, WhileAJobWaitsNoOtherStartsAndBothCellsAreLocked) {
    auto helmet = Worn(R::Common, 50);
    Open(R::Common, 2, helmet);
    panel.DemountItem();
    ASSERT_TRUE(panel.JobRunning());
    panel.RepairItem();  // a second job would pay out the item twice
    panel.DemountItem();
    panel.RemoveItemFromSlot(panel.itemSlot.Get());
    EXPECT_FALSE(panel.PutTools(Tools(R::Rare), 1));
    Put(Cell(0), "vest");
    DropOnto(Cell(0), *panel.itemSlot);
    EXPECT_EQ(panel.itemSlot->GetItem(), helmet);
    EXPECT_EQ(panel.toolSlot->Amount(), 2);
    EXPECT_EQ(Cell(0).GetItem()->ID(), "vest");
    panel.Close();  // the wait panel's cancel comes first
    EXPECT_TRUE(toolsWindow->ActiveSelf());

    // Cancelled: nothing done and nothing used; the next job may start.
    board->waitPanel->cancelButton->Click();
    EXPECT_FALSE(panel.JobRunning());
    EXPECT_FALSE(WaitShown());
    Advance(5);
    EXPECT_EQ(panel.itemSlot->GetItem(), helmet);
    EXPECT_EQ(panel.toolSlot->Amount(), 2);
    panel.RepairItem();
    EXPECT_TRUE(panel.JobRunning());
    Advance(4.5);
    EXPECT_FLOAT_EQ(helmet->Durability, 75);
}

TEST_F(ToolsetPanelTest, DismantlingNeedsACellForEveryStackOfPartsAndYieldsThemByTheItemsOriginName) {
    // 16 parts stack by 10: two cells.
    FillBag(1);
    auto helmet = Worn(R::Unique, 30);
    Open(R::Mythical, 2, helmet);
    panel.DemountItem();
    EXPECT_FALSE(panel.JobRunning());
    EXPECT_EQ(Popups(), std::vector<std::string>{Text("JEvents.NoFreeSpace")});
    EXPECT_EQ(panel.itemSlot->GetItem(), helmet);

    Cell(2).SetItem(nullptr);
    panel.DemountItem();
    ASSERT_TRUE(panel.JobRunning());
    Advance(2.5);
    EXPECT_FALSE(panel.itemSlot->HasItem());
    EXPECT_EQ(panel.toolSlot->Amount(), 1);
    EXPECT_EQ(Bag(), (std::vector<std::string>{"artifact x1", "artifact x1", "spare_helmet x10", "spare_helmet x6"}));
    const auto* part = dynamic_cast<const SparePart*>(Cell(2).GetItem().get());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->itemName, "SpareParts");
    EXPECT_EQ(part->SparePartItemName, "Hardhat");
    EXPECT_EQ(part->used.front(), "Hardhat");
    EXPECT_EQ(part->SparePartItemType, "Head");
}

TEST_F(ToolsetPanelTest, AWeaponGivesBackItsSightAndRoundsWithItsPartsWhenTheBagHasRoomForAll) {
    auto rifle = Copy<Weapon>("rifle");
    rifle->WeaponType = WeaponType::Automatic;
    rifle->itemName = "Rusty_Reed";
    rifle->Sight = Copy<SightModule>("sight");
    rifle->ammoType = Copy<Ammo>("ammo_r56");
    rifle->Ammo = {30, 30};
    FillBag(2);  // parts, sight and rounds need three
    Open(R::Rare, 2, rifle);
    panel.DemountItem();
    EXPECT_FALSE(panel.JobRunning());
    EXPECT_EQ(Popups().size(), 1u);

    Cell(1).SetItem(nullptr);
    panel.DemountItem();
    Advance(6.5);
    EXPECT_EQ(Bag(), (std::vector<std::string>{"artifact x1", "sight x1", "ammo_r56 x30", "spare_automatic x8"}));
    EXPECT_EQ(dynamic_cast<const SparePart&>(*Cell(3).GetItem()).SparePartItemName, "Reed");
}

TEST_F(ToolsetPanelTest, APartlessDismantlingIsRefusedAndADetectorOffersOnlyTheRepair) {
    Open(R::Common, 1, Worn(R::Mythical, 10));
    EXPECT_TRUE(panel.repairButton->ActiveSelf());
    EXPECT_TRUE(panel.demountButton->ActiveSelf());
    panel.DemountItem();
    EXPECT_FALSE(panel.JobRunning());
    EXPECT_EQ(Popups(), std::vector<std::string>{Text("DescWords.DemountFailed")});

    panel.itemSlot->SetItem(nullptr);
    Frame();
    EXPECT_FALSE(panel.repairButton->ActiveSelf());
    auto detector = Copy<Detector>("detector");
    detector->MaxDurability = 100;
    detector->Durability = 50;
    panel.itemSlot->SetItem(detector);
    panel.itemSlot->SetAmount(1);
    Frame();
    EXPECT_TRUE(panel.repairButton->ActiveSelf());
    EXPECT_FALSE(panel.demountButton->ActiveSelf());
}

TEST_F(ToolsetPanelTest, UsingAnotherStackGivesTheHeldStackBackFirst) {
    auto first = Tools(R::Rare);
    ASSERT_TRUE(panel.PutTools(first, 2));
    auto second = Tools(R::Legend);
    Cell(0).SetItem(second);
    Cell(0).SetAmount(3);
    Cell(0).SetItem(nullptr);  // as the tooltip's use takes it out of its cell
    ASSERT_TRUE(second->Use(*controller, 3));
    EXPECT_EQ(panel.toolSlot->GetItem(), second);
    EXPECT_EQ(panel.toolSlot->Amount(), 3);
    EXPECT_EQ(Bag(), std::vector<std::string>{"tools_Rare x2"});
}

TEST_F(ToolsetPanelTest, WhatTheBagCannotTakeStaysInItsCellWithThePopup) {
    auto helmet = Worn(R::Common, 50);
    Open(R::Rare, 2, helmet);
    FillBag(0);
    panel.Close();
    EXPECT_TRUE(toolsWindow->ActiveSelf());
    EXPECT_EQ(panel.itemSlot->GetItem(), helmet);
    EXPECT_EQ(panel.toolSlot->Amount(), 2);
    EXPECT_EQ(Popups().size(), 2u);

    // Hidden by another road (the PDA closing), with room: both cells come back and the bag is saved with them.
    Cell(0).SetItem(nullptr);
    Cell(1).SetItem(nullptr);
    toolsWindow->SetActive(false);
    EXPECT_FALSE(panel.itemSlot->HasItem());
    EXPECT_FALSE(panel.toolSlot->HasItem());
    ASSERT_TRUE(record->inventory.has_value());
    EXPECT_TRUE((*record->inventory)[0].has_value());
    EXPECT_TRUE((*record->inventory)[1].has_value());
}

TEST_F(ToolsetPanelTest, HiddenOverAFullBagTheCellsAreSavedWithTheBagAndComeBackOnceAfterAKill) {
    auto helmet = Worn(R::Common, 50, "Hardhat");
    Open(R::Rare, 2, helmet);
    FillBag(0);
    toolsWindow->SetActive(false);  // the game quits, say: nobody is there to read a popup
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(panel.itemSlot->GetItem(), helmet);
    const auto stored = SaveLoad::ReadSaveText(data.ReadText(SaveLoad::GetSaveFilePath("Tester")));
    ASSERT_TRUE(stored && stored->WindowCellsInventory);
    const auto& cells = *stored->WindowCellsInventory;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->Id, "helmet");
    EXPECT_EQ(cells[1]->Id, "tools_Rare");
    EXPECT_EQ(cells[1]->count, 2);
    EXPECT_FALSE(cells[2]);

    // Killed now: the bag is still full, so both come back into their cells, once.
    KillAndLoad();
    EXPECT_EQ(Units("helmet"), 1);
    EXPECT_EQ(Units("tools_Rare"), 2);
    ASSERT_TRUE(panel.itemSlot->HasItem());
    EXPECT_FLOAT_EQ(dynamic_cast<const WearableItem&>(*panel.itemSlot->GetItem()).Durability, 50);

    // Loaded again in the running game, its cells untouched, after room was made: still once each.
    Empty(Cell(0));
    Empty(Cell(1));
    RunToEnd(controller->LoadInventory(record));
    EXPECT_EQ(Units("helmet"), 1);
    EXPECT_EQ(Units("tools_Rare"), 2);
    controller->SaveItems();
    const auto again = SaveLoad::ReadSaveText(data.ReadText(SaveLoad::GetSaveFilePath("Tester")));
    ASSERT_TRUE(again && again->WindowCellsInventory);
    EXPECT_EQ(again->WindowCellsInventory->size(), 3u) << "no entry stored beside the cells' own";

    // With room they load into the bag, and the next save stores them there alone.
    Empty(Cell(0));
    Empty(Cell(1));
    controller->SaveItems();
    KillAndLoad();
    EXPECT_FALSE(panel.itemSlot->HasItem());
    EXPECT_EQ(inventory->ItemCount("helmet"), 1);
    EXPECT_EQ(inventory->ItemCount("tools_Rare"), 2);
    controller->SaveItems();
    KillAndLoad();
    EXPECT_EQ(Units("helmet"), 1);
    EXPECT_EQ(Units("tools_Rare"), 2);
    EXPECT_FALSE(record->WindowCellsInventory);
}

TEST_F(ToolsetPanelTest, DamagedWindowCellEntriesPutNothingWrongInACellAndKeepWhatCouldNotBePlaced) {
    // An unknown item, a helmet named for the tool cell, a toolset named for the repairer's cell and a helmet
    // past the three cells, over a full bag.
    auto unknown = ContainerRecordOf(*Worn(R::Common, 40), 1);
    unknown.Id = "no_such_item";
    auto stored = [](const std::shared_ptr<Item>& item, int count) { return ContainerRecordOf(*item, count); };
    record->WindowCellsInventory = std::vector<std::optional<SessionData::ItemData>>{
        unknown, stored(Worn(R::Rare, 60, "Tool"), 1), stored(Tools(R::Rare), 2), stored(Worn(R::Common, 30), 1)};
    FillBag(0);
    repairWindow->SetActive(true);  // opened once, so that its cell is one of the window cells
    Frame();
    repairWindow->SetActive(false);
    RunToEnd(controller->LoadInventory(record));
    EXPECT_FALSE(panel.itemSlot->HasItem());
    EXPECT_FALSE(panel.toolSlot->HasItem()) << "a helmet in the tool cell";
    EXPECT_FALSE(repairWindow->GetComponent<RepairPanel>()->repairSlot->HasItem()) << "toolsets in the repairer's";

    // The three known ones stay in the save, in the same write as the bag; the unknown one goes, as in the bag.
    controller->SaveItems();
    auto kept = SaveLoad::ReadSaveText(data.ReadText(SaveLoad::GetSaveFilePath("Tester")));
    ASSERT_TRUE(kept && kept->WindowCellsInventory);
    std::vector<std::string> ids;
    for (const auto& entry : *kept->WindowCellsInventory)
        if (entry) ids.push_back(entry->Id + " x" + std::to_string(entry->count));
    EXPECT_EQ(ids, (std::vector<std::string>{"helmet x1", "tools_Rare x2", "helmet x1"}));

    // Killed and started again with room in the bag: all three come into it, once, and leave the save.
    Empty(Cell(0));
    Empty(Cell(1));
    Empty(Cell(2));
    controller->SaveItems();
    KillAndLoad();
    EXPECT_EQ(inventory->ItemCount("helmet"), 2);
    EXPECT_EQ(inventory->ItemCount("tools_Rare"), 2);
    EXPECT_EQ(Units("helmet"), 2);
    controller->SaveItems();
    kept = SaveLoad::ReadSaveText(data.ReadText(SaveLoad::GetSaveFilePath("Tester")));
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->WindowCellsInventory);
}

TEST_F(ToolsetPanelTest, TheLastToolsetEmptiesItsCellAndOffersToClose) {
    Open(R::Legend, 1, Worn(R::Common, 10));
    panel.RepairItem();
    Advance(2.5);
    EXPECT_FALSE(panel.toolSlot->HasItem());
    EXPECT_EQ(Popups(), std::vector<std::string>{Text("DescWords.NoToolsets")});
    engine::SceneObject& root = Messenger::Instance()->Owner();
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).ActiveInHierarchy()) Click(root.Child(i), "Window/Buttons/Second");
    EXPECT_FALSE(toolsWindow->ActiveSelf());
    EXPECT_EQ(Bag(), std::vector<std::string>{"helmet x1"});
}

TEST_F(ToolsetPanelTest, OnlyOneWearableThatIsNoArtifactDropsIntoTheEmptyItemCell) {
    Open(R::Rare, 1, nullptr);
    Put(Cell(0), "artifact");
    DropOnto(Cell(0), *panel.itemSlot);
    EXPECT_FALSE(panel.itemSlot->HasItem());
    // A stack of two wearables is refused as a stack: the cell takes one item alone.
    Put(Cell(1), "helmet", 2);
    DropOnto(Cell(1), *panel.itemSlot);
    EXPECT_FALSE(panel.itemSlot->HasItem());
    EXPECT_EQ(Cell(1).Amount(), 2);
    Empty(Cell(1));

    auto vest = Put(Cell(2), "vest");
    DropOnto(Cell(2), *panel.itemSlot);
    EXPECT_EQ(panel.itemSlot->GetItem(), vest);
    EXPECT_FALSE(Cell(2).HasItem());
    Put(Cell(2), "helmet");
    DropOnto(Cell(2), *panel.itemSlot);  // occupied: refused
    EXPECT_EQ(panel.itemSlot->GetItem(), vest);
    EXPECT_TRUE(Cell(2).HasItem());

    // A usable item that reaches the cell goes back at once.
    panel.itemSlot->SetItem(nullptr);
    panel.itemSlot->SetItem(Copy("bandage"));
    panel.itemSlot->SetAmount(1);
    EXPECT_FALSE(panel.itemSlot->HasItem());
    EXPECT_EQ(inventory->ItemCount("bandage"), 1);
}

TEST_F(ToolsetPanelTest, TheDescriptionsNameTheJobTheConditionAndTheYield) {
    Open(R::Rare, 1, Worn(R::Rare, 40));
    const std::string repair = panel.repairDesc->Text();
    EXPECT_NE(repair.find("-<color=yellow>40%</color>"), std::string::npos) << repair;
    EXPECT_NE(repair.find("(0.5)"), std::string::npos) << repair;
    EXPECT_NE(repair.find("<color=#32CD32>+25</color>% " + Text("DescWords.Durability")), std::string::npos) << repair;
    EXPECT_NE(panel.demountDesc->Text().find("(4)"), std::string::npos) << panel.demountDesc->Text();
    EXPECT_EQ(panel.itemText->Text(), Text("Head.Worn_Hardhat"));

    panel.itemSlot->GetItem()->itemName = "Hardhat";
    dynamic_cast<WearableItem&>(*panel.itemSlot->GetItem()).Durability = 100;
    panel.itemSlot->InvokeOnItemDataChanged();
    EXPECT_EQ(panel.repairDesc->Text().rfind("<color=#32CD32>" + Text("DescWords.RepairNotRequired"), 0), 0u);
}

}  // namespace
}  // namespace greyfen
