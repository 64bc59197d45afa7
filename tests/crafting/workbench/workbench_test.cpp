/*
 * Drives the workbench through its window: items reach the cells by Place, Put or a drop, Advance
 * moves time on, and the tests then read cells, buttons, texts and stored records. A job is a
 * start call, a wait and a change at the end, so a test of the outcome must advance past the
 * duration, while a test of a refusal reads JobRunning straight after the call. The opening test
 * needs no window and pins the static tables behind durations and yields. The closing group writes
 * the bench's slots to the store and reads them back.
 */
#include "crafting/workbench/workbench_fixture.h"

#include "core/saves/common_data.h"
#include "core/text/localize.h"
#include "inventory/container_records.h"
#include "inventory/drag_and_drop_manager.h"
#include "model/items/ammo.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace greyfen {
namespace {

using testing_support::WorkbenchTest;
using Rarity = RarityConfig::RarityType;
using Quality = ConstructObjectDataContainer::QualityEnum;

// The arguments are the toolset first and the item second, and swapping them gives other results.
// A 0 under parts means dismantling yields nothing for that pair, which the window treats as a
// reason to refuse the job.
TEST(WorkbenchTables, TheToolsetAndTheItemRaritySetDurationRepairAndParts) {
    struct Case {
        Rarity toolset, item;
        float seconds;
        int percent, parts;
    };
    const Case cases[] = {
        {Rarity::Common, Rarity::Common, 4, 25, 4},    {Rarity::Common, Rarity::Mythical, 32, 0, 0},
        {Rarity::Legend, Rarity::Common, 2, 100, 16},  {Rarity::Rare, Rarity::Modified, 12, 25, 1},
        {Rarity::Mythical, Rarity::Legend, 2, 100, 8}, {Rarity::Unique, Rarity::Common, 2, 0, 0},
        {Rarity::Modified, Rarity::Rare, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // Exact equality is fine for these floats: whole seconds, and the coefficients 2, 0.25 and
        // 0.5 below, have exact binary forms, so no rounding can creep into the comparison.
        EXPECT_EQ(Workbench::CalculateDuration(c.toolset, c.item), c.seconds) << EnumName(c.toolset);
        EXPECT_EQ(Workbench::CalculateRepairPercent(c.toolset, c.item), c.percent) << EnumName(c.toolset);
        EXPECT_EQ(Workbench::CalculateDetailQuantity(c.toolset, c.item), c.parts) << EnumName(c.toolset);
    }
    EXPECT_EQ(Workbench::GetRarityCoef("Mythical"), 2.0F);
    EXPECT_EQ(Workbench::GetRarityCoef("Special"), 0.25F);
    EXPECT_EQ(Workbench::GetRarityCoef("Nothing"), 0.5F);
}

class WorkbenchWindowTest : public WorkbenchTest {};

// The coefficient is a sum. A Common bench with an empty tool cell starts at 0.9; a Rare bench
// adds 0.5, a toolset of efficiency 50 adds 0.2, and the craft skill adds a hundredth per point.
// With no skill that makes 1.6.
TEST_F(WorkbenchWindowTest, EfficiencyComesFromToolsetBenchAndCraft) {
    Open();
    EXPECT_FLOAT_EQ(panel->coefWorkbench, 0.9F);
    EXPECT_NE(panel->nameText->Text().find("=90%"), std::string::npos) << panel->nameText->Text();
    built->quality = Quality::Rare;
    auto toolset = Place(*panel->toolSlot, "toolset_Rare");
    std::static_pointer_cast<Toolset>(toolset)->Efficiency = 50;
    // Quality and Efficiency were written straight into the objects, so the sum has to be worked
    // out again by hand before it is read.
    panel->WorkbenchCoefficient(panel->toolSlot.Get());
    EXPECT_FLOAT_EQ(panel->coefWorkbench, 0.2F + 0.5F + 0.9F + stats->craft->Value() / 100.0F);
}

// Each kind of cell accepts its own kind of item, and a wrong one must end up back in the bag
// rather than vanish, hence the count of bandages. The second half shows that the buttons depend
// on the pair of item and toolset together.
TEST_F(WorkbenchWindowTest, WrongItemsGoBackToTheBagAndTheButtonsShowForItemAndToolset) {
    Open();
    Place(*panel->itemSlot, "bandage");
    EXPECT_FALSE(panel->itemSlot->HasItem());
    EXPECT_EQ(inventory->ItemCount("bandage"), 1);
    Place(*panel->toolSlot, "bandage");
    EXPECT_FALSE(panel->toolSlot->HasItem());
    Place(Part(0), "rifle");
    EXPECT_FALSE(Part(0).HasItem());
    EXPECT_FALSE(panel->repairButton->ActiveSelf());

    Place(*panel->itemSlot, "coat");
    Place(*panel->toolSlot, "toolset_Common");
    EXPECT_TRUE(panel->repairButton->ActiveSelf());
    EXPECT_TRUE(panel->demountButton->ActiveSelf());
    // The detector replaces the coat while the toolset stays, so a difference in the buttons comes
    // from the item alone: it can be repaired but not dismantled. The short Advance lets the
    // window update before the buttons are read.
    Put(*panel->itemSlot, "detector");
    Advance(0.2);
    EXPECT_TRUE(panel->repairButton->ActiveSelf());
    EXPECT_FALSE(panel->demountButton->ActiveSelf());
    EXPECT_EQ(panel->repairDesc->Text(), "");
}

// Follows one repair from start to end. The toolset is a stack of two so that the use of exactly
// one can be seen: an amount of 1 afterwards rules out both a free repair and a lost stack.
TEST_F(WorkbenchWindowTest, ARepairWaitsThenRaisesConditionUsesAToolsetAndGrantsExperience) {
    Open();
    auto coat = std::static_pointer_cast<Chest>(Place(*panel->itemSlot, "coat"));
    coat->Durability = 100;  // 50 % of a Rare coat
    Place(*panel->toolSlot, "toolset_Legend", 2);
    // Experience is compared with the value before the job, not with a fixed number, so the test
    // does not depend on how much a repair grants.
    const int before = stats->craftExp->Exp();
    panel->RepairItem();
    ASSERT_TRUE(panel->JobRunning());
    Advance(4.1);  // Legend toolset on a Rare item: 4 s
    EXPECT_FALSE(panel->JobRunning());
    // 0.9 x 100 = 90 % added to 50 %: clamped to the maximum.
    EXPECT_FLOAT_EQ(coat->Durability, 200);
    EXPECT_EQ(panel->toolSlot->Amount(), 1);
    EXPECT_GT(stats->craftExp->Exp(), before);

    // At full condition the job does not start.
    panel->RepairItem();
    EXPECT_FALSE(panel->JobRunning());
}

// With the bag full, a weapon swapped into the tool cell stays there: no job may start and use it up as a toolset.
TEST_F(WorkbenchWindowTest, AnItemLeftInTheToolCellIsNeverUsedUpAsAToolset) {
    Open();
    auto coat = std::static_pointer_cast<Chest>(Place(*panel->itemSlot, "coat"));
    coat->Durability = 100;
    Place(*panel->toolSlot, "toolset_Legend");
    ASSERT_TRUE(panel->repairButton->ActiveSelf());
    // Fills the free bag cells, so that the swap below finds no place to send the rifle back to.
    for (ItemSlot* cell : inventory->ItemSlots())
        if (!cell->HasItem()) {
            cell->SetItem(ItemDatabase::GetItemCopy("bandage"));
            cell->SetAmount(1);
        }
    // The rifle takes the toolset's place. The buttons must go by what the tool cell holds now,
    // not by the fact that it is occupied.
    Place(*panel->toolSlot, "rifle");
    ASSERT_TRUE(panel->toolSlot->HasItem()) << "no room in the bag to send it back";
    EXPECT_FALSE(panel->repairButton->ActiveSelf());
    EXPECT_FALSE(panel->demountButton->ActiveSelf());
    // The three jobs are called directly, past the hidden buttons, so each must check the toolset
    // itself.
    panel->RepairItem();
    panel->DemountItem();
    panel->ModificItem();
    EXPECT_FALSE(panel->JobRunning());
    // Far longer than the 4 s of a Legend toolset on a Rare item, so a job started by mistake
    // would have finished and shown up in the cells or in the coat's condition.
    Advance(20);
    EXPECT_EQ(panel->toolSlot->GetItem()->ID(), "rifle");
    EXPECT_FLOAT_EQ(coat->Durability, 100);
}

// While a job waits, the cells must keep what it was started with, because its end changes the
// item and uses up a toolset. The test tries a second job, a drop and a drag in turn, then cancels
// and checks that nothing was paid.
TEST_F(WorkbenchWindowTest, AWaitingJobLocksTheCellsAndOtherJobsAndCancelChangesNothing) {
    Open();
    auto coat = std::static_pointer_cast<Chest>(Place(*panel->itemSlot, "coat"));
    coat->Durability = 100;
    Place(*panel->toolSlot, "toolset_Common", 1);
    // The bag holds a toolset of the same kind as the one in the tool cell, so an unlocked window
    // could merge the two stacks; the amount staying at 1 shows that the drop was refused.
    Put(Cell(0), "toolset_Common");
    panel->RepairItem();
    ASSERT_TRUE(panel->JobRunning());

    panel->DemountItem();  // refused: one job at a time
    // Neither a drop onto the window nor a drag out of it moves anything meanwhile.
    auto& manager = scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
    DragAndDropManager::BeginDrag(&Cell(0), nullptr);
    panel->TryDrop(panel->toolSlot.Get());
    EXPECT_EQ(panel->toolSlot->Amount(), 1);
    // The first drag must be over before the next check, which reads the manager's current slot: a
    // slot left from the first drag would look like a drag that the window had allowed.
    DragAndDropManager::EndDrag(nullptr);
    panel->BeginDrag(panel->itemSlot.Get());
    EXPECT_EQ(manager.CurrentDraggableItemSlot(), nullptr);

    panel->CancelJob();
    Advance(10);
    EXPECT_FALSE(panel->JobRunning());
    EXPECT_FLOAT_EQ(coat->Durability, 100);
    EXPECT_EQ(panel->toolSlot->Amount(), 1);
}

// Room is worked out before the wait, counting the stacks of parts, the fitted sight and the
// rounds together. Too little room refuses the whole job instead of dropping what does not fit.
// The same pistol is tried at two bench qualities, so the yield is what decides.
TEST_F(WorkbenchWindowTest, DismantlingHandsOutFullStacksModulesAndRounds) {
    Open();
    built->quality = Quality::Legend;  // 1.9: a Legend toolset on a Common pistol makes 16 x 1.9 = 30 parts
    auto wren = std::static_pointer_cast<Weapon>(Place(*panel->itemSlot, "wren"));
    wren->Sight = Copy<SightModule>("sight");
    Place(*panel->toolSlot, "toolset_Legend");
    panel->WorkbenchCoefficient(panel->toolSlot.Get());
    // 30 parts by 5 need six cells, the sight and the rounds two more; the bag has six.
    panel->DemountItem();
    EXPECT_FALSE(panel->JobRunning());
    // 0.9 and the craft skill: 14 or 15 parts, three cells, and the sight and the rounds.
    built->quality = Quality::Common;
    panel->WorkbenchCoefficient(panel->toolSlot.Get());
    // Truncated like the job's own count: at 0.9 it is 14.4, so 14 parts, and with enough craft
    // skill to reach 0.9375 it becomes 15. The last stack is therefore 4 or 5, written below as
    // parts - 10.
    const int parts = static_cast<int>(panel->coefWorkbench * 16);
    panel->DemountItem();
    ASSERT_TRUE(panel->JobRunning());
    // A Legend toolset on a Common item takes 2 s, so the job has just finished here.
    Advance(2.1);
    EXPECT_FALSE(panel->itemSlot->HasItem());
    EXPECT_FALSE(panel->toolSlot->HasItem());
    EXPECT_EQ(inventory->ItemCount("ammo_r56"), 5);
    EXPECT_EQ(inventory->ItemCount("sight"), 1);
    std::vector<int> stacks;
    for (ItemSlot* cell : inventory->ItemSlots())
        if (cell->HasItem() && cell->GetItem()->ID() == "spare_pistol") {
            stacks.push_back(cell->Amount());
            // The ID has been compared above, which is what the unchecked cast relies on. The last
            // entry of used names the item the part came from; modifications go by that name when
            // they choose materials.
            const auto& part = static_cast<const SparePart&>(*cell->GetItem());
            EXPECT_EQ(part.used.back(), "Wren");
            EXPECT_EQ(part.itemName, "SpareParts");
        }
    EXPECT_EQ(stacks, (std::vector<int>{5, 5, parts - 10}));
}

// The table covers both directions: a toolset is refused by a part cell and taken by the tool
// cell, and bolts the other way round. A refused item must still be in its bag cell, so both ends
// of the drop are checked.
TEST_F(WorkbenchWindowTest, DropsTakeItemsAndToolsetsAboveAndMaterialsBelow) {
    Open();
    auto& manager = scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
    struct Case {
        const char* id;
        bool ontoPart;
        bool lands;
    };
    const Case cases[] = {
        {"toolset_Common", true, false}, {"toolset_Common", false, true}, {"coat", true, false},
        {"bolts", false, false},         {"bolts", true, true},           {"bandage", true, false},
    };
    for (const Case& c : cases) {
        ItemSlot& target = c.ontoPart ? Part(0) : *panel->toolSlot;
        // The target is emptied for each case, so an item that landed in an earlier case can
        // neither block the drop nor count as a landing.
        Empty(target);
        Put(Cell(0), c.id);
        // Names the dragged slot directly instead of going through BeginDrag; TryDrop is given the
        // target and takes the source from the manager.
        manager.SetCurrentDraggableItemSlot(&Cell(0));
        panel->TryDrop(&target);
        EXPECT_EQ(target.HasItem(), c.lands) << c.id << (c.ontoPart ? " onto a part cell" : " onto the tool cell");
        EXPECT_EQ(Cell(0).HasItem(), !c.lands) << c.id;
        Empty(Cell(0));
    }
    // Parts stack onto parts of the same kind up to their limit.
    Put(Part(0), "bolts", 15);
    Put(Cell(0), "bolts", 10);
    manager.SetCurrentDraggableItemSlot(&Cell(0));
    panel->TryDrop(&Part(0));
    // 15 + 10 = 25 against a limit of 20: the part cell fills up and the remaining 5 stay in the
    // bag cell, so the total is unchanged.
    EXPECT_EQ(Part(0).Amount(), 20);
    EXPECT_EQ(Cell(0).Amount(), 5);
}

// Reopening and waiting after the close matters: a job that was merely paused would go on and
// repair the coat. The toolset must also be back in its cell, since it is used up at the end of a
// job and not at its start.
TEST_F(WorkbenchWindowTest, ClosingDuringAJobCancelsIt) {
    Open();
    auto coat = std::static_pointer_cast<Chest>(Place(*panel->itemSlot, "coat"));
    coat->Durability = 100;
    Place(*panel->toolSlot, "toolset_Common");
    panel->RepairItem();
    ASSERT_TRUE(panel->JobRunning());
    Close();
    EXPECT_FALSE(panel->JobRunning());
    Open();
    Advance(10);
    EXPECT_FLOAT_EQ(coat->Durability, 100);
    EXPECT_TRUE(panel->toolSlot->HasItem());
}

// Plays 400 gestures and compares the number of units of each item after each one. Jobs are cut
// short on purpose, because a finished one would rightly change the counts. Moving, merging,
// cancelling and reopening may only shift units between cells.
TEST_F(WorkbenchWindowTest, RandomGesturesAroundJobsThatNeverFinishNeitherMakeNorLoseAnything) {
    Open();
    auto& manager = scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
    std::static_pointer_cast<Chest>(Put(Cell(0), "coat"))->Durability = 50;
    Put(Cell(1), "wren");
    Put(Cell(2), "toolset_Common", 3);
    Put(Cell(3), "bolts", 12);
    Put(Cell(4), "bandage", 2);
    std::vector<ItemSlot*> cells = {panel->itemSlot.Get(), panel->toolSlot.Get(), &Part(0), &Part(1), &Part(2)};
    // Counts by item ID over the bag, the usable slots and the five window cells that the gestures
    // aim at. Amounts are summed across cells, so splitting or merging a stack does not show as a
    // change.
    auto count = [&] {
        std::map<std::string, int> units;
        for (ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots())
            if (cell->HasItem()) units[cell->GetItem()->ID()] += cell->Amount();
        for (ItemSlot* cell : cells)
            if (cell->HasItem()) units[cell->GetItem()->ID()] += cell->Amount();
        return units;
    };
    const auto before = count();
    // A fixed seed with plain remainders instead of a distribution: the engine's output is set by
    // the C++ standard, so a failing step can be repeated with any standard library.
    std::mt19937 random(12);
    double waited = 0;
    int jobs = 0;
    for (int step = 0; step < 400; ++step) {
        const int gesture = static_cast<int>(random() % 7);
        ItemSlot* cell = cells[random() % cells.size()];
        ItemSlot& bag = Cell(random() % 6);
        if (gesture <= 1) {
            // Mostly onto the cell that takes the item, sometimes anywhere.
            if (bag.HasItem() && random() % 4 != 0) {
                const Item* held = bag.GetItem().get();
                // Toolsets go to the tool cell, wearable items to the item cell and anything else
                // to a random part cell. Without this aim most drops would be refused and few jobs
                // could start.
                cell = dynamic_cast<const Toolset*>(held)        ? panel->toolSlot.Get()
                       : dynamic_cast<const WearableItem*>(held) ? panel->itemSlot.Get()
                                                                 : &Part(static_cast<int>(random() % 3));
            }
            manager.SetCurrentDraggableItemSlot(&bag);
            panel->TryDrop(cell);
            manager.SetCurrentDraggableItemSlot(nullptr);
        } else if (gesture == 2 && random() % 3 == 0) {
            // Reached by a third of the draws of gesture 2; the others fall through to the last
            // branch and let time pass. The cell may be empty, so returning nothing has to leave
            // the counts alone too.
            panel->ReturnItem(cell);
        } else if (gesture == 3) {
            if (random() % 2)
                panel->RepairItem();
            else
                panel->DemountItem();
            if (panel->JobRunning()) {
                waited = 0;
                ++jobs;
            }
        } else if (gesture == 4) {
            // Called whether or not a job is running, so cancelling with nothing to cancel is
            // covered as well.
            panel->CancelJob();
        } else if (gesture == 5) {
            // Closing stores the cells and reopening shows them again, so an item stored twice or
            // dropped on the way would change the count.
            Close();
            Open();
        } else {
            // Every job here takes at least 4 s: it is always cut short.
            const double time = panel->JobRunning() ? std::min(0.5, 3.5 - waited) : 0.5;
            Advance(std::max(time, 0.0));
            waited += time;
            if (waited >= 3.4) panel->CancelJob();
        }
        // Checked inside the loop, so the message names the first gesture that broke the balance
        // instead of leaving 400 steps to search.
        ASSERT_EQ(count(), before) << "after step " << step << ", gesture " << gesture;
    }
    // Without this the test could pass while the buttons refused each time and no job ever waited.
    EXPECT_GT(jobs, 5);
}

// A toolset that would give no parts must not destroy the item for nothing, so the job is refused
// at the start and both cells keep their contents.
TEST_F(WorkbenchWindowTest, DismantlingThatYieldsNothingIsRefused) {
    Open();
    Place(*panel->itemSlot, "coat");
    Place(*panel->toolSlot, "toolset_Unique");
    panel->DemountItem();
    EXPECT_FALSE(panel->JobRunning());
    EXPECT_TRUE(panel->itemSlot->HasItem());
    EXPECT_TRUE(panel->toolSlot->HasItem());
}

class WorkbenchModificationTest : public WorkbenchTest {
protected:
    // A Legend bench brings the coefficient to 1.9, which the expected gains below are worked out
    // from.
    WorkbenchModificationTest() : WorkbenchTest(Quality::Legend) {}

    /// A Rare coat (c = 0.5, n = 2) with its spare parts, the recipe's bolts, and a stack of strangers.
    std::shared_ptr<Chest> CoatReady() {
        // The cells are filled with SetItem, so the Advance at the end is needed for the window to
        // notice the materials and offer the choices. With n = 2 the 8 parts and 8 bolts are more
        // than enough, which lets a test see how many are taken.
        Open();
        auto coat = std::static_pointer_cast<Chest>(Place(*panel->itemSlot, "coat"));
        Place(*panel->toolSlot, "toolset_Common");
        Part(0).SetItem(PartsOf("spare_body", "Coat"));
        Part(0).SetAmount(8);
        Part(1).SetItem(Copy("bolts"));
        Part(1).SetAmount(8);
        Part(2).SetItem(PartsOf("spare_body", "Vest"));
        Part(2).SetAmount(3);
        Advance(0.2);
        return coat;
    }
};

// Checks the whole result of one modification. Two coat parts and two bolts go, 8 - 2 = 6 of each,
// while the vest parts with the same item ID stay, because materials are matched by the item they
// came from. The maximum condition falls from 200 to 160, and the piece leaves the bench at that
// new maximum.
TEST_F(WorkbenchModificationTest, ARareCoatTakesOnlyItsMaterialsAndBecomesASignedModifiedPiece) {
    auto coat = CoatReady();
    ASSERT_TRUE(Choice(1).open) << Choice(1).descText->Text();
    Choice(1).EnableMod();
    Advance(0.2);
    EXPECT_TRUE(panel->modificButton->ActiveSelf());
    panel->ModificItem();
    ASSERT_TRUE(panel->JobRunning());
    Advance(6);  // 0.5 x 22 / 0.25 = 44 s
    EXPECT_TRUE(panel->JobRunning());
    // 6 + 39 = 45 s, just past the 44 s of the job; the check after 6 s rules out a job that ends
    // too early.
    Advance(39);
    ASSERT_FALSE(panel->JobRunning());
    // 1.9 x 0.5 truncated is 0, raised to a step of 1.
    EXPECT_FLOAT_EQ(coat->additiveMods[1].modifier->BaseValue, 5);
    EXPECT_FLOAT_EQ(coat->MaxDurability, 160);
    EXPECT_FLOAT_EQ(coat->Durability, 160);
    EXPECT_FLOAT_EQ(coat->Weight, 3.2F);
    // 500 is the price of the plain coat, so the signed piece costs 2500.
    EXPECT_EQ(coat->BuyPrice, 500 + 1000 * (1 + 1));
    EXPECT_EQ(coat->requiredLevel, 20);
    EXPECT_EQ(coat->rarityType, Rarity::Modified);
    EXPECT_EQ(coat->Signature, "Tester");
    EXPECT_EQ(Part(0).Amount(), 6);
    EXPECT_EQ(Part(1).Amount(), 6);
    EXPECT_EQ(Part(2).Amount(), 3);  // parts of another item stay
    EXPECT_FALSE(panel->toolSlot->HasItem());
}

// The choice is enabled and the materials are there, so the level alone decides. Refusing at the
// start matters because the wait would otherwise cost a toolset and materials for nothing.
TEST_F(WorkbenchModificationTest, AnItemAtTheLevelLimitIsRefusedBeforeTheWait) {
    auto coat = CoatReady();
    coat->requiredLevel = 110;
    Choice(4).EnableMod();
    Advance(0.2);
    panel->ModificItem();
    EXPECT_FALSE(panel->JobRunning());
    EXPECT_EQ(Part(0).Amount(), 8);
    EXPECT_TRUE(panel->toolSlot->HasItem());
}

// With a material missing the choices are hidden altogether, and the button shows a question mark
// in place of a duration.
TEST_F(WorkbenchModificationTest, MissingMaterialListsWhatIsMissingAndOffersNoChoice) {
    CoatReady();
    Part(1).SetItem(nullptr);
    Advance(0.2);
    EXPECT_NE(panel->modificDesc->Text().find("Bolts"), std::string::npos) << panel->modificDesc->Text();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Choice(i).Owner().ActiveSelf());
    EXPECT_EQ(panel->textButton->Text(), "?");
}

// Here the materials suffice, so the choices are shown but those without a stat to raise stay
// closed. Durability, choice 4, needs no armour modifier and remains open. Enabling a closed
// choice must not let a job start.
TEST_F(WorkbenchModificationTest, ArmourWithoutAStatOffersNoChoiceOfIt) {
    Open();
    Place(*panel->itemSlot, "cloak");  // Common: n = 1, no armour modifier at all
    Place(*panel->toolSlot, "toolset_Common");
    Part(0).SetItem(PartsOf("spare_body", "Cloak"));
    Part(0).SetAmount(1);
    Part(1).SetItem(Copy("bolts"));
    Part(1).SetAmount(1);
    Advance(0.2);
    ASSERT_TRUE(Choice(4).Owner().ActiveSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Choice(i).open) << i;
    EXPECT_TRUE(Choice(4).open);
    Choice(0).EnableMod();
    Advance(0.2);
    panel->ModificItem();
    EXPECT_FALSE(panel->JobRunning());
}

TEST_F(WorkbenchModificationTest, APistolOffersDamageAccuracyMagazineAndDurability) {
    Open();
    // Each choice on a fresh pistol with its materials: what the page offers and what the job changes.
    struct Values {
        float damage, hitPercent, magazine, maxDurability;
    };
    // Copies the numbers out, because the job changes the same weapon in place and a reference
    // would show the new values on both sides.
    const auto values = [](const Weapon& weapon) {
        return Values{weapon.damage, weapon.hitPercent, weapon.Ammo.y, weapon.MaxDurability};
    };
    struct Case {
        int choice;
        float hitPercent;  // the accuracy cap of a pistol is 91
        bool open;
        Values gain;  // damage: the step 1 + 1; magazine: 8 + 2 is within 2 x 8 + 5
    };
    const Case cases[] = {
        {1, 80, true, {2, 0, 0, 0}}, {2, 80, true, {0, 1, 0, 0}},   {2, 91, false, {}},
        {3, 80, true, {0, 0, 2, 0}}, {4, 80, true, {0, 0, 0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mod" + std::to_string(c.choice) + " at " + std::to_string(c.hitPercent) + "%");
        auto wren = std::static_pointer_cast<Weapon>(Place(*panel->itemSlot, "wren"));
        wren->hitPercent = c.hitPercent;
        // Accuracy is held twice, as hitPercent and as the base of a stat. Both are set to the
        // case's value, so that they agree before the job and can be compared after it.
        wren->Accuracy = std::make_shared<StatsSystem::ModifiableStat>("Accuracy", c.hitPercent);
        Place(*panel->toolSlot, "toolset_Legend");
        Part(0).SetItem(PartsOf("spare_pistol", "Wren"));
        Part(0).SetAmount(1);
        Part(1).SetItem(Copy("bolts"));
        Part(1).SetAmount(1);
        Advance(0.2);
        EXPECT_FALSE(Choice(0).open);  // the damage-min test never passes
        ASSERT_EQ(Choice(c.choice).open, c.open) << Choice(c.choice).descText->Text();
        if (c.open) {
            const Values before = values(*wren);
            const float skill = wren->RequiredSkill;
            Choice(c.choice).EnableMod();
            Advance(0.2);
            // 0.25 x 22 / 1 = 5.5 s, rounded up.
            EXPECT_EQ(panel->textButton->Text(),
                      L::Localize("DescWords.Modification") + " 6 " + L::Localize("DescWords.Sec"));
            panel->ModificItem();
            // Passes the exact 5.5 s as well as the 6 s shown on the button.
            Advance(6.1);
            ASSERT_FALSE(panel->JobRunning());
            const Values after = values(*wren);
            EXPECT_FLOAT_EQ(after.damage, before.damage + c.gain.damage);
            EXPECT_FLOAT_EQ(after.hitPercent, before.hitPercent + c.gain.hitPercent);
            EXPECT_FLOAT_EQ(after.magazine, before.magazine + c.gain.magazine);
            EXPECT_FLOAT_EQ(after.maxDurability, before.maxDurability + c.gain.maxDurability);
            // The accuracy stat follows its new base.
            EXPECT_FLOAT_EQ(wren->Accuracy->BaseValue(), after.hitPercent);
            EXPECT_EQ(wren->rarityType, Rarity::Modified);
            EXPECT_FLOAT_EQ(wren->RequiredSkill, skill + 1);
        }
        // The refused case leaves its toolset and materials in place and the others leave the
        // finished pistol, so the cells are cleared before the next fresh weapon.
        for (ItemSlot* cell : {panel->itemSlot.Get(), panel->toolSlot.Get(), &Part(0), &Part(1)}) Empty(*cell);
        Advance(0.2);
    }
}

class WorkbenchStoreTest : public WorkbenchTest {};

// No time passes between the changes and the close, so closing itself has to write both the bench
// and the player's bag. If just one were written, an item moved between them could be lost or
// doubled on loading.
TEST_F(WorkbenchStoreTest, ClosingStoresTheCellsAsTheyAreAndTheBagWithThem) {
    Open();
    Put(*panel->itemSlot, "coat");
    Put(Cell(0), "bandage");
    Close();  // within 100 ms of the change
    EXPECT_TRUE(placed->mainItemSlot->HasItem());
    const std::optional<CommonData::Contents> stored = CommonData::LoadWorkbenches();
    ASSERT_TRUE(stored);
    // Benches are keyed by their object id as text. An empty cell keeps an empty entry, so
    // positions hold: entry 0 is the item cell and entry 1 the tool cell.
    const auto& records = stored->at("41");
    ASSERT_EQ(records.size(), 6u);
    ASSERT_TRUE(records[0]);
    EXPECT_EQ(records[0]->Id, "coat");
    EXPECT_FALSE(records[1]);
    ASSERT_TRUE(record->inventory);
    ASSERT_FALSE(record->inventory->empty());
    ASSERT_TRUE(record->inventory->front());
    EXPECT_EQ(record->inventory->front()->Id, "bandage");
}

// A signed piece differs from its template, so its level, weight and price must travel in the
// record; an unsigned one stores no price and takes it from the template again. Two coats side by
// side show both rules.
TEST_F(WorkbenchStoreTest, ASignedArmourPieceKeepsItsLevelWeightAndPriceThroughItsRecord) {
    auto coat = Copy<Chest>("coat");
    coat->Signature = "Tester";
    coat->rarityType = Rarity::Modified;
    coat->requiredLevel = 21;
    coat->Weight = 3.2F;
    coat->BuyPrice = 2500;
    placed->mainItemSlot->SetItem(coat);
    placed->mainItemSlot->SetAmount(1);
    placed->toolSlot->SetItem(Copy("coat"));  // unsigned: keeps its template's values
    placed->toolSlot->SetAmount(1);
    placed->SaveItems(nullptr);
    // Clearing first makes sure that what is read afterwards comes from the store and not from the
    // slots.
    placed->ClearAllSlots();
    placed->LoadPersonalStashInventory();
    const auto* back = dynamic_cast<const Chest*>(placed->mainItemSlot->GetItem().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->requiredLevel, 21);
    EXPECT_FLOAT_EQ(back->Weight, 3.2F);
    EXPECT_EQ(back->BuyPrice, 2500);
    const auto* plain = dynamic_cast<const Chest*>(placed->toolSlot->GetItem().get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->BuyPrice, 500);
    EXPECT_EQ(ContainerRecordOf(*placed->toolSlot->GetItem(), 1).BuyPrice, std::nullopt);
    // Worn, it keeps them too.
    const std::shared_ptr<Item> worn = RestoreItemFromRecord(EquipmentRecordOf(*coat));
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(static_cast<const Chest&>(*worn).requiredLevel, 21);
    EXPECT_EQ(worn->BuyPrice, 2500);
}

// Saving one bench must add to the stored file, not replace it. Resetting CommonData drops what is
// held in memory, so bench 41 can survive the save of bench 42 only if the file is read before it
// is written.
TEST_F(WorkbenchStoreTest, AStoreKeepsTheOtherWorkbenchesOfTheFileAndADetectorItsCharge) {
    auto detector = Copy<Detector>("detector");
    detector->Charge = 37;
    placed->toolSlot->SetItem(detector);
    placed->toolSlot->SetAmount(1);
    placed->SaveItems(nullptr);
    placed->ClearAllSlots();

    // A later run stores another workbench before this one has been used.
    CommonData::Reset();
    built->ConstructObjectId = 42;
    placed->SaveItems(nullptr);
    // Turns the object back into bench 41, so that the load asks for the record with the detector.
    built->ConstructObjectId = 41;
    placed->LoadPersonalStashInventory();
    const auto* back = dynamic_cast<const Detector*>(placed->toolSlot->GetItem().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Charge, 37);
}

}  // namespace
}  // namespace greyfen
