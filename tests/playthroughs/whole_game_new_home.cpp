// The whole game's fourth act, a home and the Cinder Yards: a pistol bought from the camp's trader and bolts from
// its fixer, the bed built down the shelter's hatch and the pistol dismantled at a workbench there, as Harrow asks;
// east to Cask in the Cinder Yards with the bolts, his listening set rigged by the brick shed, a second pistol
// bought on the way home and modified at the shelter's bench with the parts of the first, and back to Cask. Rounds and
// bandages for the last act are bought at the depot too, and a second tool roll from the fixer.
#include "story_ways.h"
#include "whole_game.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <cstddef>
#include <string>

namespace whole_game {
namespace {
using namespace story::ways;

/// What the character buys for the fights of the parish and the plant.
constexpr int kRounds = 60, kBandages = 8;  // a depot holds one stack of rifle rounds
/// The shelter claim's tool roll is a common toolset: with it a common item comes apart in 4 s and a common
/// pistol takes 22 s to modify. Each job uses one up, so the fixer sells a second one for the modification.
constexpr double kRollDismantle = 4, kRollModify = 22;

constexpr const char* kBed = workshop::kBedQuest;
constexpr const char* kYards = "CinderYardsPart1Quest";
constexpr const char* kSet = "CinderYardsPart2Quest";

}  // namespace

void WholeGame::NewHome(pilot::Pilot& pilot) {
    // --- Harrow wants a bed built and something taken apart. The camp sells what it takes: an old pistol from
    // the trader to strip, and bolts from the fixer, five of them for Cask.
    ExpectUnderWay(pilot, kBed);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, kBed), 1) << Quest(pilot, kBed).dump();
    CloseMessages(pilot);
    Buy(pilot, "Traders.Depot", "rusty_wren", 1);  // the trader has one on his shelf
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // And for the roads ahead, rifle rounds and bandages.
    Buy(pilot, "Traders.Depot", "ammo_r56", kRounds);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Buy(pilot, "Traders.Depot", "bandage", kBandages);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Buy(pilot, "Traders.Fixer", "bolts", 6);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Buy(pilot, "Traders.Fixer", "tool_roll", 1);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_EQ(Carried(pilot, "rusty_wren"), 1) << Standing(pilot);
    ASSERT_EQ(Carried(pilot, "bolts"), 6) << Standing(pilot);
    ASSERT_EQ(Carried(pilot, "tool_roll"), 2) << Standing(pilot);

    // --- Down the hatch: the bed, which is the step, a workbench beside it, and a pistol dismantled there with
    // the tool roll that the shelter's claim gave.
    GoDown(pilot);
    Build(pilot, workshop::kBedSpot, "Bed");
    ClosePopups(pilot);
    ASSERT_EQ(StepOf(pilot, kBed), 2) << Quest(pilot, kBed).dump();
    Build(pilot, workshop::kBenchSpot, "Construct.WorkbenchCommon");
    ClosePopups(pilot);
    OpenBench(pilot, workshop::kBenchSpot);
    Lay(pilot, Find("rusty_wren"), workshop::kItemCell);
    Lay(pilot, Find("tool_roll"), workshop::kToolCell);
    Job(pilot, "Demount", kRollDismantle);
    ClosePopups(pilot);
    CloseWindow(pilot);
    ASSERT_EQ(StepOf(pilot, kBed), 3) << Quest(pilot, kBed).dump();
    ASSERT_GT(Carried(pilot, "spare_pistol"), 0) << Standing(pilot);
    WalkTheWay(pilot, workshop::kExit, 0.6f);
    Use(pilot);
    pilot.Wait(5);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StateOf(pilot, kBed), "FINISHED") << Quest(pilot, kBed).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(800, {{"wire", 1}, {"springs", 1}}));

    // --- East to the Cinder Yards; the journey ends in the camp by the well, and Cask takes the bolts.
    ExpectUnderWay(pilot, kYards);
    CloseMessages(pilot);
    JourneyTo(pilot, "Sector14");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kIntoTheYards) WalkTheWay(pilot, place, 2, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kYards) == 1; }, 2))
        << Quest(pilot, kYards).dump();
    CloseMessages(pilot);
    TalkTo(pilot, "Cask");
    ASSERT_EQ(StateOf(pilot, kYards), "FINISHED") << Quest(pilot, kYards).dump();
    EXPECT_EQ(Carried(pilot, "bolts"), 1);
    EXPECT_EQ(RewardShown(pilot), Paid(1000, {{"sight_reflex", 1}}));

    // --- Cask's listening set by the brick shed.
    ExpectUnderWay(pilot, kSet);
    CloseMessages(pilot);
    TalkTo(pilot, "Cask");
    ASSERT_EQ(StepOf(pilot, kSet), 1) << Quest(pilot, kSet).dump();
    ClosePopups(pilot);
    RigTheListeningSet(pilot);
    ASSERT_EQ(StepOf(pilot, kSet), 2) << Quest(pilot, kSet).dump();

    // --- Home to the shelter's bench: a second pistol, from the trader's shelf filled again since, with the first
    // one's spare parts, a bolt and the springs that Harrow paid.
    JourneyTo(pilot, "Sector13");
    Buy(pilot, "Traders.Depot", "rusty_wren", 1);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GoDown(pilot);
    OpenBench(pilot, workshop::kBenchSpot);
    if (Window(pilot)[1].is_null()) Lay(pilot, Find("tool_roll"), workshop::kToolCell);
    const std::size_t pistol = Find("rusty_wren");
    Lay(pilot, pistol, workshop::kItemCell);
    Lay(pilot, Find("spare_pistol"), workshop::PartCell(0));
    Lay(pilot, Find("bolts"), workshop::PartCell(1));
    Lay(pilot, Find("springs"), workshop::PartCell(2));
    Modify(pilot, "mod1", kRollModify);
    ClosePopups(pilot);
    EXPECT_EQ(Window(pilot)[0]["signature"], kName);
    pilot.Drag(workshop::kItemCell, workshop::BagCell(pistol), 0.3);
    pilot.Wait(0.4);
    CloseWindow(pilot);
    ASSERT_EQ(StepOf(pilot, kSet), 3) << Quest(pilot, kSet).dump();

    // --- Up the ladder and back east to Cask.
    WalkTheWay(pilot, workshop::kExit, 0.6f);
    Use(pilot);
    pilot.Wait(5);
    CloseMessages(pilot);
    JourneyTo(pilot, "Sector14");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kIntoTheYards) WalkTheWay(pilot, place, 2, true);
    CloseMessages(pilot);
    TalkTo(pilot, "Cask");
    ASSERT_EQ(StateOf(pilot, kSet), "FINISHED") << Quest(pilot, kSet).dump();
    RewardShown(pilot);
}

}  // namespace whole_game
