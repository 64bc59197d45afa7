// The workshop playthrough's benches: in the shelter a stalker repairs, dismantles and modifies a pistol and a
// helmet at a workbench, each job behind the wait panel, and cancels one without losing anything; the signed
// pistol goes into the common chest and the signed helmet stays in the bag, and both hold their values after a
// restart. Items left on two benches are found again after a restart, and using one bench leaves the other as it
// was left.
#include "workshop.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using workshop::BagCell;
using workshop::json;
using workshop::kBedSpot;
using workshop::kBenchSpot;
using workshop::kCancel;
using workshop::kItemCell;
using workshop::kToolCell;
using workshop::kToTheSharedChest;
using workshop::PartCell;
using workshop::StashCell;

class Workshop : public workshop::Shelter {
protected:
    Workshop() : Shelter("workshop") {}
};

TEST_F(Workshop, APistolAndAHelmetAreRepairedDismantledAndModifiedAndTheSignedItemsHoldThroughARestart) {
    FinishedUpTo(8);
    json signedPistol, signedHelmet;
    {
        pilot::Pilot pilot(Frames());
        EnterAs(pilot, "Smith");
        pilot.Execute(
            "prepare give=rusty_wren give=rusty_wren give=worn_hardhat give=worn_hardhat give=fitter_casex5 "
            "give=fitter_casex2 give=bolts give=springs give=canvas give=fenfibre",
            std::cout);
        GoDown(pilot);
        Build(pilot, kBenchSpot, "Construct.WorkbenchCommon");
        ClosePopups(pilot);
        OpenBench(pilot, kBenchSpot);
        if (auto path = ShotPath("workshop_bench.png"); !path.empty()) pilot.Shot(path);

        // A repair cancelled behind the wait panel: the bag, the cells, the toolsets and the wear stay.
        const std::size_t pistol = Find("rusty_wren");
        const float worn = Bag()[pistol]["durability"].get<float>();
        Lay(pilot, pistol, kItemCell);
        Lay(pilot, Find("fitter_case"), kToolCell);
        const json bagBefore = Bag(), cellsBefore = Window(pilot);
        pilot.Tap("Workbench/Panel/Repair");
        pilot.Wait(1);
        ASSERT_TRUE(pilot.FindObject("WaitCanvas/WaitPanel").ActiveInHierarchy());
        if (auto path = ShotPath("workshop_wait.png"); !path.empty()) pilot.Shot(path);
        pilot.Tap(kCancel);
        pilot.Wait(kJobSeconds + 1);
        EXPECT_FALSE(pilot.FindObject("WaitCanvas/WaitPanel").ActiveInHierarchy());
        EXPECT_EQ(Bag(), bagBefore);
        EXPECT_EQ(Window(pilot), cellsBefore);
        EXPECT_EQ(Window(pilot)[0]["durability"], worn);
        EXPECT_EQ(Window(pilot)[1]["amount"], 5);

        // The repair itself: full wear back for one toolset.
        Job(pilot, "Repair", kJobSeconds);
        EXPECT_EQ(Window(pilot)[0]["durability"], Window(pilot)[0]["maxDurability"]);
        EXPECT_EQ(Window(pilot)[1]["amount"], 4);

        // The second pistol dismantled into its spare parts, which the bag takes.
        pilot.Drag(kItemCell, BagCell(pistol), 0.3);
        pilot.Wait(0.4);
        ASSERT_EQ(Bag()[pistol]["id"], "rusty_wren");
        Lay(pilot, Find("rusty_wren", false, pistol), kItemCell);
        Job(pilot, "Demount", kJobSeconds);
        EXPECT_EQ(Window(pilot)[0], nullptr) << "the dismantled pistol is gone";
        EXPECT_EQ(Window(pilot)[1]["amount"], 3);
        const std::size_t pistolParts = Find("spare_pistol");
        EXPECT_GE(Bag()[pistolParts]["amount"].get<int>(), 1);

        // The repaired pistol modified with a spare part, bolts and springs: more damage, signed by the maker.
        const json plain = Bag()[pistol];
        Lay(pilot, pistol, kItemCell);
        Lay(pilot, pistolParts, PartCell(0));
        Lay(pilot, Find("bolts"), PartCell(1));
        Lay(pilot, Find("springs"), PartCell(2));
        Lay(pilot, Find("canvas"), PartCell(3));  // a helmet's material, which the pistol's job leaves
        if (auto path = ShotPath("workshop_modify.png"); !path.empty()) pilot.Shot(path);
        const int parts = Window(pilot)[2]["amount"].get<int>();
        Modify(pilot, "mod1");
        const json modified = Window(pilot)[0];
        ASSERT_FALSE(modified.is_null());
        EXPECT_EQ(modified["signature"], "Smith");
        EXPECT_GT(modified["damage"].get<float>(), plain["damage"].get<float>());
        EXPECT_NE(modified["rarity"], plain["rarity"]);
        EXPECT_EQ(Window(pilot)[1]["amount"], 2);
        if (parts > 1)
            EXPECT_EQ(Window(pilot)[2]["amount"], parts - 1);
        else
            EXPECT_EQ(Window(pilot)[2], nullptr);
        EXPECT_EQ(Window(pilot)[3], nullptr) << "one of the bolts";
        EXPECT_EQ(Window(pilot)[4], nullptr) << "one of the springs";
        EXPECT_EQ(Window(pilot)[5]["id"], "canvas");
        signedPistol = modified;
        signedPistol.erase("amount");
        pilot.Drag(kItemCell, BagCell(pistol), 0.3);
        pilot.Wait(0.4);

        // The same three jobs on the helmets, the last toolsets of the first stack and then the second stack.
        const std::size_t helmet = Find("worn_hardhat");
        Lay(pilot, helmet, kItemCell);
        Job(pilot, "Repair", kJobSeconds);
        EXPECT_EQ(Window(pilot)[0]["durability"], Window(pilot)[0]["maxDurability"]);
        pilot.Drag(kItemCell, BagCell(helmet), 0.3);
        pilot.Wait(0.4);
        Lay(pilot, Find("worn_hardhat", false, helmet), kItemCell);
        Job(pilot, "Demount", kJobSeconds);
        EXPECT_EQ(Window(pilot)[0], nullptr);
        EXPECT_EQ(Window(pilot)[1], nullptr) << "the first stack of toolsets is used up";
        Lay(pilot, Find("fitter_case"), kToolCell);
        const json helmetBefore = Bag()[helmet];
        Lay(pilot, helmet, kItemCell);
        Lay(pilot, Find("spare_helmet"), PartCell(0));
        Lay(pilot, Find("fenfibre"), PartCell(1));
        Modify(pilot, "mod4");
        const json helmetAfter = Window(pilot)[0];
        ASSERT_FALSE(helmetAfter.is_null());
        EXPECT_EQ(helmetAfter["signature"], "Smith");
        EXPECT_NE(helmetAfter["maxDurability"], helmetBefore["maxDurability"]);
        EXPECT_GT(helmetAfter["requiredLevel"].get<int>(), helmetBefore["requiredLevel"].get<int>());
        EXPECT_GT(helmetAfter["weight"].get<float>(), helmetBefore["weight"].get<float>());
        EXPECT_GT(helmetAfter["buyPrice"].get<int>(), helmetBefore["buyPrice"].get<int>());
        EXPECT_EQ(Window(pilot)[1]["amount"], 1);
        EXPECT_EQ(Window(pilot)[5], nullptr) << "the canvas went into the helmet";
        signedHelmet = helmetAfter;
        signedHelmet.erase("amount");
        pilot.Drag(kItemCell, BagCell(helmet), 0.3);
        pilot.Wait(0.4);
        CloseWindow(pilot);

        // The signed pistol into the shelter's common chest; the helmet stays in the bag.
        for (const glm::vec2 leg : kToTheSharedChest) pilot.WalkTo(hunt::Place(leg), 20, 0.4f);
        Use(pilot);
        ASSERT_TRUE(pilot.FindObject("PDACanvas/Device/Windows/Stash").ActiveInHierarchy());
        pilot.Drag(BagCell(Find("rusty_wren", true)), StashCell(0), 0.3);
        pilot.Wait(0.3);
        pilot.Tap("Stash/Panel/Well/Close");
        pilot.Wait(0.3);
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Frames());
    Resume(pilot);
    json helmet = Bag()[Find("worn_hardhat", true)];
    helmet.erase("amount");
    EXPECT_EQ(helmet, signedHelmet);
    BackInTheShelter(pilot);
    for (const glm::vec2 leg : kToTheSharedChest) pilot.WalkTo(hunt::Place(leg), 20, 0.4f);
    Use(pilot);
    ASSERT_TRUE(pilot.FindObject("PDACanvas/Device/Windows/Stash").ActiveInHierarchy());
    pilot.Drag(StashCell(0), BagCell(20), 0.3);
    pilot.Wait(0.3);
    pilot.Tap("Stash/Panel/Well/Close");
    pilot.Wait(0.3);
    json pistol = Bag()[Find("rusty_wren", true)];
    pistol.erase("amount");
    EXPECT_EQ(pistol, signedPistol);
}

TEST_F(Workshop, ItemsLeftOnTwoBenchesAreFoundAfterARestartAndUsingOneLeavesTheOther) {
    FinishedUpTo(8);
    json first, second;
    {
        pilot::Pilot pilot(Frames());
        EnterAs(pilot, "Keeper");
        pilot.Execute("prepare give=rusty_wren give=worn_hardhat give=fitter_casex2 give=boltsx3", std::cout);
        GoDown(pilot);
        Build(pilot, kBenchSpot, "Construct.WorkbenchCommon");
        ClosePopups(pilot);
        Build(pilot, kBedSpot, "Construct.WorkbenchCommon");
        ClosePopups(pilot);

        OpenBench(pilot, kBenchSpot);
        Lay(pilot, Find("rusty_wren"), kItemCell);
        Lay(pilot, Find("bolts"), PartCell(2));
        CloseWindow(pilot);
        OpenBench(pilot, kBedSpot);
        Lay(pilot, Find("worn_hardhat"), kItemCell);
        Lay(pilot, Find("fitter_case"), kToolCell);
        CloseWindow(pilot);
        first = Bench(kBenchSpot);
        second = Bench(kBedSpot);
        ASSERT_EQ(first[0]["id"], "rusty_wren");
        ASSERT_EQ(first[4]["id"], "bolts");
        ASSERT_EQ(second[0]["id"], "worn_hardhat");
        ASSERT_EQ(second[1]["id"], "fitter_case");
        CloseTheGame(pilot);
    }
    {
        pilot::Pilot pilot(Frames());
        Resume(pilot);
        BackInTheShelter(pilot);
        EXPECT_EQ(Bench(kBenchSpot), first);
        EXPECT_EQ(Bench(kBedSpot), second);

        // The second bench's helmet goes back to the bag; the first bench keeps its pistol and bolts.
        OpenBench(pilot, kBedSpot);
        EXPECT_EQ(Window(pilot), second);
        pilot.Drag(kItemCell, BagCell(20), 0.3);
        pilot.Wait(0.4);
        CloseWindow(pilot);
        EXPECT_EQ(Bag()[20]["id"], "worn_hardhat");
        CloseTheGame(pilot);
    }

    pilot::Pilot again(Frames());
    Resume(again);
    BackInTheShelter(again);
    EXPECT_EQ(Bench(kBenchSpot), first);
    json emptied = second;
    emptied[0] = nullptr;
    EXPECT_EQ(Bench(kBedSpot), emptied);
    OpenBench(again, kBenchSpot);
    EXPECT_EQ(Window(again), first);
}

}  // namespace
