/*
 * Drives the repair window the way a player does and checks prices, payment, where the item ends
 * up, and what survives a kill. A test puts an item in the repair cell, lets game time pass so
 * that a price pass runs, presses repair, then reads the rubles, the bag cells and the item. The
 * tests share the fixture's four-cell bag, its stats and one open panel, so several close the
 * window first to start from a known state. Others replace the character's file or reload it, to
 * compare what was stored with what was in memory.
 */
#include "crafting/repair/repair_panel.h"

#include "crafting/crafting_window_fixture.h"
#include "crafting/repair/repair_npc.h"
#include "model/items/helmet.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "model/stats/modifiable_stat.h"
#include "npc/npc.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/dialogue/dialogue_npc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using R = RarityType;

/// The shipped repair window over a bag of four cells, opened as the repairer opens it, with 1000 rubles.
class RepairPanelTest : public testing_support::CraftingWindowTest {
protected:
    // The base constructor has already run here, so the window exists and the reference can bind
    // to its component.
    RepairPanelTest() : panel(*repairWindow->GetComponent<RepairPanel>()) {
        stats->Bruble.SetValue(1000);
        board->OpenRepairPanel();
        Frame();
    }
    // Sets the three values of the item that decide the price; the fourth input, the craft skill,
    // belongs to the stats.
    std::shared_ptr<Helmet> Worn(R rarity, int buyPrice, float durability) {
        auto helmet = Copy<Helmet>("helmet");
        helmet->rarityType = rarity;
        helmet->BuyPrice = buyPrice;
        helmet->Durability = durability;
        return helmet;
    }
    // Writes the cell directly, past the checks a drop goes through, so a test can also put in a
    // kind the panel would refuse. The amount is set separately from the item.
    void Place(const std::shared_ptr<Item>& item) {
        panel.repairSlot->SetItem(item);
        panel.repairSlot->SetAmount(1);
    }
    std::string Caption() const { return panel.repairButtonText->Text(); }

    RepairPanel& panel;
};

TEST_F(RepairPanelTest, ThePriceFollowsBuyPriceMissingDurabilityAndRarityAndTheSkillLowersTheCharge) {
    struct Case {
        R rarity;
        int buy;
        float durability;
        float craft;
        int price, charge;
        const char* shownPercent;
    };
    // The rows fit price = buy price x missing share of durability x a rarity factor: 0.25 for
    // Common, 0.5 for Rare, 1 for Legend. The result is truncated but never below 1. The skill
    // then takes off half its value in percent: 600 at craft 20 is charged as 540, and 500 at
    // craft 40 as 400. In the Mythical row the shown percentage is cut, not rounded: 99.5 reads
    // 99%.
    const Case cases[] = {
        {R::Legend, 1000, 40, 20, 600, 540, "40%"},
        {R::Common, 3, 90, 0, 1, 1, "90%"},  // 0.075 truncates to nothing: the charge is still 1
        {R::Mythical, 100, 99.5F, 0, 1, 1, "99%"},
        {R::Rare, 2000, 50, 40, 500, 400, "50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.rarity) + " " + std::to_string(c.buy));
        stats->craft->SetLimit(c.craft, 100);
        // Closing hands the previous row's helmet back to the bag, so each row starts with an
        // empty cell.
        repairWindow->SetActive(false);
        board->OpenRepairPanel();
        Place(Worn(c.rarity, c.buy, c.durability));
        // A quarter of a second is enough for a price pass, which refreshes the price, the button
        // and the description.
        Advance(0.25);
        EXPECT_EQ(panel.repairPrice, c.price);
        EXPECT_EQ(panel.Charge(), c.charge);
        EXPECT_TRUE(panel.repairButton->ActiveSelf());
        EXPECT_EQ(Caption(), Text("DescWords.Repair") + "<color=lime>(-" + std::to_string(c.charge) + "฿)</color>");
        EXPECT_NE(panel.description->Text().find(c.shownPercent), std::string::npos) << panel.description->Text();
    }
    // The last row's helmet is still in the cell. Repaired for free it leaves the rubles at 1000
    // and becomes the fourth item in the bag.
    panel.free = true;
    Advance(0.25);
    EXPECT_EQ(Caption(), "<color=cyan>" + Text("DescWords.RepairFree") + "</color>");
    panel.RepairItem();
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1000);
    EXPECT_EQ(Bag().size(), 4u);  // the three earlier items came back as the window closed
}

TEST_F(RepairPanelTest, PayingRestoresTheItemAWeaponKeepingItselfAndTheRublesGo) {
    auto rifle = Copy<Weapon>("rifle");
    rifle->MaxDurability = 100;
    rifle->Durability = 50;
    rifle->BuyPrice = 400;
    rifle->Sight = Copy<SightModule>("sight");
    Place(rifle);
    Advance(0.25);
    panel.RepairItem();
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1000 - 50);  // 200 x 0.25
    EXPECT_EQ(Cell(0).GetItem(), rifle);
    EXPECT_FLOAT_EQ(rifle->Durability, 100);
    // The fitted sight must survive, which is why a weapon is repaired in place and not replaced
    // by a copy.
    EXPECT_NE(rifle->Sight, nullptr);
    EXPECT_EQ(panel.bruble->Text(), "฿: 950");

    // No time passes between placing and pressing, so the charge can't come from an earlier pass.
    // It is 400 x 1 x 0.25 = 100 rubles.
    auto helmet = Worn(R::Common, 400, 0);
    Place(helmet);
    panel.RepairItem();
    // The rifle already lies in the first cell, so the helmet lands in the second.
    const auto* repaired = dynamic_cast<const Helmet*>(Cell(1).GetItem().get());
    ASSERT_NE(repaired, nullptr);
    EXPECT_NE(repaired, helmet.get());  // a fresh copy
    EXPECT_FLOAT_EQ(repaired->Durability, 100);

    // Too few rubles: nothing happens.
    stats->Bruble.SetValue(5);
    // This one would cost 400 x 1 x 1 = 400 rubles against the 5 left.
    Place(Worn(R::Legend, 400, 0));
    panel.RepairItem();
    EXPECT_TRUE(panel.repairSlot->HasItem());
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 5);
}

/// The character's file as a kill just after the rubles' change would leave it: taken as the change is raised,
/// after the stat block has written it.
struct FileAtTheRublesChange {
    std::function<std::string()> read;
    // Gets one entry each time the change is raised, so its size also tells how often the rubles
    // changed.
    std::vector<std::string> files;
    void Take(StatsSystem::ModifiableStat&) { files.push_back(read()); }
};

TEST_F(RepairPanelTest, APaidRepairReachesTheFileWithItsRublesSoAKillFindsBothOrNeither) {
    const std::string file = SaveLoad::GetSaveFilePath("Tester");
    for (const bool fullBag : {false, true}) {
        SCOPED_TRACE(fullBag ? "the repaired helmet stays in the cell" : "the repaired helmet goes into the bag");
        // With 0 the bag has no free cell and the helmet must stay in the repair cell; with 4 the
        // whole bag is free.
        FillBag(fullBag ? 0 : 4);
        stats->Bruble.SetValue(1000);
        Place(Worn(R::Rare, 400, 50));  // 100 rubles
        controller->SaveItems();        // on disk: the worn helmet in the cell, 1000 rubles
        FileAtTheRublesChange kill{[&] { return data.ReadText(file); }, {}};
        // The listener is a local object registered by address, so it has to be removed before the
        // loop pass ends.
        stats->Bruble.OnStatValueChanged.Add(&kill, &FileAtTheRublesChange::Take);
        panel.RepairItem();
        stats->Bruble.OnStatValueChanged.Remove(&kill, &FileAtTheRublesChange::Take);
        ASSERT_FLOAT_EQ(stats->Bruble.Value(), 900);
        // A single entry means the repair changed the rubles in one step, with no second moment at
        // which a kill could catch another state.
        ASSERT_EQ(kill.files.size(), 1u);
        // Killed there and started again: the rubles are paid and the helmet is whole, wherever it lies.
        data.WriteText(file, kill.files[0]);
        KillAndLoad();
        EXPECT_EQ(SaveLoad::ReadSaveText(kill.files[0])->stats.rubles, 900);
        std::vector<const Helmet*> helmets;
        // Window cells may be null, hence the check. Anything but a helmet here would be pushed as
        // null and fail the assertion below; the bag is filtered by ID instead, because it may
        // hold filler items.
        for (ItemSlot* cell : InventorySystemController::WindowCells())
            if (cell && cell->HasItem()) helmets.push_back(dynamic_cast<const Helmet*>(cell->GetItem().get()));
        for (ItemSlot* cell : inventory->GetOnlyInventoryItemSlots())
            if (cell->HasItem() && cell->GetItem()->ID() == "helmet")
                helmets.push_back(dynamic_cast<const Helmet*>(cell->GetItem().get()));
        // Exactly one helmet rules out both losing it and finding it in the cell and the bag at
        // once.
        ASSERT_EQ(helmets.size(), 1u);
        ASSERT_NE(helmets[0], nullptr);
        EXPECT_FLOAT_EQ(helmets[0]->Durability, 100) << "the rubles were stored before the repaired helmet";
        EXPECT_EQ(panel.repairSlot->HasItem(), fullBag);
        // Both places are emptied so that the second pass counts only its own helmet.
        inventory->Clear();
        Empty(*panel.repairSlot);
    }
}

TEST_F(RepairPanelTest, TheChargeIsWorkedOutAtThePressForTheItemInTheCellNow) {
    Place(Worn(R::Common, 40, 50));  // 5 rubles
    Advance(0.25);
    EXPECT_EQ(panel.Charge(), 5);
    // The last pass priced the Common helmet at 5. A charge kept from then would leave 995 rubles;
    // the new item costs 1000 x 0.5 x 1 = 500.
    panel.repairSlot->SetItem(Worn(R::Legend, 1000, 50));  // swapped just before the press: 500 rubles
    panel.RepairItem();
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 500);
}

TEST_F(RepairPanelTest, WhatTheFullBagCannotTakeStaysInTheCellRepairedIfPaidFor) {
    FillBag(0);
    auto helmet = Worn(R::Rare, 400, 50);
    // The charge is 400 x 0.5 x 0.5 = 100 rubles, taken even though the bag has no room for the
    // result.
    Place(helmet);
    panel.RepairItem();
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 900);
    ASSERT_TRUE(panel.repairSlot->HasItem());
    const auto& kept = dynamic_cast<const Helmet&>(*panel.repairSlot->GetItem());
    EXPECT_FLOAT_EQ(kept.Durability, 100);
    EXPECT_EQ(Popups(), std::vector<std::string>{Text("JEvents.NoFreeSpace")});

    // The price passes try again without a popup each time, and hand it over once there is room.
    Advance(1);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_TRUE(panel.repairSlot->HasItem());
    Cell(3).SetItem(nullptr);
    Advance(0.25);
    EXPECT_FALSE(panel.repairSlot->HasItem());
    EXPECT_FLOAT_EQ(dynamic_cast<const Helmet&>(*Cell(3).GetItem()).Durability, 100);
}

TEST_F(RepairPanelTest, APaidForWeaponLeftInTheCellComesBackAsItselfWithItsSignatureModulesAndRounds) {
    FillBag(0);
    auto rifle = Copy<Weapon>("rifle");
    rifle->MaxDurability = 100;
    rifle->Durability = 40;
    rifle->BuyPrice = 400;
    rifle->Signature = "Vera";
    rifle->Sight = Copy<SightModule>("sight");
    rifle->Ammo = {12, 30};
    Place(rifle);
    panel.RepairItem();
    // The same object is expected, not an equal one, so whatever the weapon carries stays with it.
    ASSERT_EQ(panel.repairSlot->GetItem(), rifle);
    Empty(Cell(2));
    Advance(0.25);  // the price pass finds it at full durability and gives it back
    EXPECT_FALSE(panel.repairSlot->HasItem());
    ASSERT_EQ(Cell(2).GetItem(), rifle);
    EXPECT_EQ(rifle->Signature, "Vera");
    EXPECT_NE(rifle->Sight, nullptr);
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 12);
}

TEST_F(RepairPanelTest, ADragOutOfTheCellOntoAFullBagSwapsInOnlyWhatTheRepairerTakes) {
    // Swapped in, an artifact or a toolset would sit in the cell over the full bag, where no load puts it back.
    FillBag(0);
    Cell(0).GetItem()->Type = ItemType::Artifact;
    Cell(1).SetItem(Tools(R::Common));
    Cell(1).SetAmount(1);
    auto vest = Copy<WearableItem>("vest");
    vest->Durability = 40;
    Cell(2).SetItem(vest);
    Cell(2).SetAmount(1);
    auto helmet = Worn(R::Rare, 400, 30);
    Place(helmet);
    // Replays a drag in its real order: pick up from the repair cell, drop event on the target
    // cell, end of the drag.
    const auto dragOnto = [&](ItemSlot& onto) {
        panel.BeginDrag(panel.repairSlot.Get());
        onto.OnDropEvent.Raise(&onto);
        panel.EndDrag(panel.repairSlot.Get());
    };
    for (std::size_t cell : {0U, 1U}) {
        dragOnto(Cell(cell));
        EXPECT_EQ(panel.repairSlot->GetItem(), helmet) << cell;
    }
    // The bag is unchanged after both refusals; the last entry is the filler in the fourth cell.
    EXPECT_EQ(Bag(), (std::vector<std::string>{"artifact x1", "tools_Common x1", "vest x1", "artifact x1"}));
    // The vest is a worn wearable, so the two items trade places.
    dragOnto(Cell(2));
    EXPECT_EQ(panel.repairSlot->GetItem(), vest);
    EXPECT_EQ(Cell(2).GetItem(), helmet);
}

TEST_F(RepairPanelTest, HiddenOverAFullBagTheCellIsSavedWithTheBagAndComesBackOnceAfterAKill) {
    FillBag(0);
    auto helmet = Worn(R::Rare, 400, 30);
    Place(helmet);
    repairWindow->SetActive(false);  // a death, say
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(panel.repairSlot->GetItem(), helmet);
    // Nothing here calls SaveItems after the helmet is placed, unlike before the second kill
    // below.
    KillAndLoad();
    EXPECT_EQ(Units("helmet"), 1);
    ASSERT_TRUE(panel.repairSlot->HasItem());
    EXPECT_FLOAT_EQ(dynamic_cast<const Helmet&>(*panel.repairSlot->GetItem()).Durability, 30);
    // The window opens on it again, and with room it goes into the bag.
    board->OpenRepairPanel();
    Empty(Cell(0));
    panel.TakeItem();
    EXPECT_EQ(Cell(0).GetItem()->ID(), "helmet");
    controller->SaveItems();  // any later save stores it in the bag alone
    KillAndLoad();
    EXPECT_EQ(Units("helmet"), 1);
    EXPECT_FALSE(panel.repairSlot->HasItem());
}

TEST_F(RepairPanelTest, ADeadRepairerOffersNothing) {
    auto& dialogues = scene_->CreateObject("Dialogues").AddComponent<DialogManager>();
    dialogues.dialogueNpc = "templates/dialogue/dialogue_npc.json";
    // The fixture opened the window, so it must be closed for the last check to mean anything.
    repairWindow->SetActive(false);
    auto& unit = scene_->CreateObject("Repairer");
    auto& npc = unit.AddComponent<NPC>();
    auto& repairer = unit.CreateChild("Repair").AddComponent<RepairNPC>();
    // The repairer sits on a child object, and its link to the NPC on the parent is checked only
    // after a frame has run.
    Frame();
    ASSERT_EQ(repairer.npc.Get(), &npc);
    EXPECT_TRUE(repairer.IsAlive());
    npc.IsDead = true;
    EXPECT_FALSE(repairer.IsAlive());
    repairer.Use(character);
    EXPECT_TRUE(scene_->FindComponents<DialogueNpc>(false).empty());
    repairer.OpenRepairPanel();  // a dialogue left open as he died
    EXPECT_FALSE(repairWindow->ActiveSelf());
}

TEST_F(RepairPanelTest, DropsTakeOneWornWearableAndClosingGivesTheItemBack) {
    auto helmet = Put(Cell(0), "helmet");
    dynamic_cast<Helmet&>(*helmet).Durability = 100;
    DropOnto(Cell(0), *panel.repairSlot);  // at full durability: refused
    EXPECT_FALSE(panel.repairSlot->HasItem());
    // Two worn helmets in one cell are refused as a stack.
    dynamic_cast<Helmet&>(*Put(Cell(1), "helmet", 2)).Durability = 20;
    DropOnto(Cell(1), *panel.repairSlot);
    EXPECT_FALSE(panel.repairSlot->HasItem());
    EXPECT_EQ(Cell(1).Amount(), 2);
    Empty(Cell(1));

    // The refused helmet is still in the first cell; now that it is worn, the same drop is
    // accepted.
    dynamic_cast<Helmet&>(*helmet).Durability = 20;
    DropOnto(Cell(0), *panel.repairSlot);
    EXPECT_EQ(panel.repairSlot->GetItem(), helmet);
    EXPECT_FALSE(Cell(0).HasItem());
    auto vest = Put(Cell(0), "vest");
    dynamic_cast<WearableItem&>(*vest).Durability = 10;
    DropOnto(Cell(0), *panel.repairSlot);  // an occupied cell swaps
    EXPECT_EQ(panel.repairSlot->GetItem(), vest);
    EXPECT_EQ(Cell(0).GetItem(), helmet);

    // A refused kind goes back within a pass; closing gives back the item itself.
    repairWindow->SetActive(false);
    EXPECT_FALSE(panel.repairSlot->HasItem());
    EXPECT_EQ(inventory->ItemCount("vest"), 1);
    board->OpenRepairPanel();
    auto artifact = Copy("artifact");
    artifact->Type = ItemType::Artifact;
    // Placed directly, since a drop would be turned away; this leaves the price pass to put the
    // artifact out and show the instruction again.
    Place(artifact);
    Advance(0.25);
    EXPECT_FALSE(panel.repairSlot->HasItem());
    EXPECT_EQ(panel.description->Text(), Text("DescWords.RepairInstruction"));
}

TEST_F(RepairPanelTest, TheRepairerOffersTheRepairAndTheTrade) {
    auto& dialogues = scene_->CreateObject("Dialogues").AddComponent<DialogManager>();
    dialogues.dialogueNpc = "templates/dialogue/dialogue_npc.json";
    // Closed first, so that only the dialogue's answer can account for the window being open at
    // the end.
    repairWindow->SetActive(false);
    auto& unit = scene_->CreateObject("Repairer");
    // This unit has no NPC component, and the repairer still opens the dialogue.
    auto& repairer = unit.CreateChild("Repair").AddComponent<RepairNPC>();
    Frame();
    EXPECT_EQ(repairer.InteractionType(), InteractionType::regular);
    repairer.Use(character);
    auto* dialogue = scene_->FindComponents<DialogueNpc>(false).at(0);
    EXPECT_EQ(dialogue->Message(), Text("DescWords.WantToTrade"));
    EXPECT_EQ(dialogue->ButtonText(0), Text("DescWords.Repair"));
    EXPECT_EQ(dialogue->ButtonText(1), Text("DescWords.Trade"));
    dialogue->Answer(0);
    EXPECT_TRUE(repairWindow->ActiveSelf());
}

}  // namespace
}  // namespace greyfen
