// The whole game's first act, the Reed Flats: Harrow's welcome and the camp's supply crate, the bilge rats by the
// pond and their pelts, and the walk to the seeps east of the camp, each quest begun by the one before it.
#include "story_ways.h"
#include "whole_game.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace whole_game {
namespace {
using namespace story::ways;

constexpr const char* kWelcome = "FirstLightPart1Quest";
constexpr const char* kRats = "FirstLightPart2Quest";
constexpr const char* kSeepsQuest = "FirstLightPart3Quest";

}  // namespace

void WholeGame::FirstLight(pilot::Pilot& pilot) {
    // --- The welcome: Harrow, the crate he names, Harrow again.
    ExpectUnderWay(pilot, kWelcome);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, kWelcome), 1) << Quest(pilot, kWelcome).dump();
    CloseMessages(pilot);
    Approach(pilot, kBeforeCrate, 1);
    pilot.Wait(0.5);  // the hand looks round for what it can use a few times a second
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    ASSERT_TRUE(pilot.FindObject("Windows/Stash").ActiveInHierarchy()) << "the crate did not open";
    pilot.Tap("PDACanvas/Device/Close");
    pilot.Wait(0.3);
    ASSERT_EQ(StepOf(pilot, kWelcome), 2) << Quest(pilot, kWelcome).dump();
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StateOf(pilot, kWelcome), "FINISHED");
    EXPECT_EQ(RewardShown(pilot), Paid(200, {{"bandage", 1}, {"hardtack", 1}}));

    // --- The rats: Harrow sends the character to the pond, where the first rat to fall is the job and two
    // pelts are the bonus; the report by the fire hands them in.
    ExpectUnderWay(pilot, kRats);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, kRats), 1) << Quest(pilot, kRats).dump();
    CloseMessages(pilot);
    LeaveTheCampToward(pilot, hunt::Place(kWayToThePond[0]));
    pilot.Tap(story::kRifle);
    pilot.Wait(2.5);  // a weapon change takes 2 s
    for (const glm::vec2 way : kWayToThePond) Approach(pilot, way, 1);
    pilot.WalkTo(hunt::Place(kFiringPlace), 40, 2);
    std::vector<glm::vec2> searched;
    for (int round = 0; round < 6 && Carried(pilot, "rat_pelt") < 2; ++round) {
        const std::optional<json> body = HoldAndFight(pilot, "Flesh", 60);
        ASSERT_TRUE(body) << Npcs(pilot, 40).dump() << " " << Standing(pilot);
        if (round == 0) {
            EXPECT_EQ(StepOf(pilot, kRats), 2);
        }
        FireBack(pilot);
        SearchBodiesFor(pilot, {"Flesh"}, "rat_pelt", 2, searched);
    }
    ASSERT_GE(Carried(pilot, "rat_pelt"), 2) << Standing(pilot);
    FireBack(pilot);
    Approach(pilot, kFiringPlace, 2);
    for (auto way = std::rbegin(kWayToThePond); way != std::rend(kWayToThePond); ++way) Approach(pilot, *way, 1);
    const int pelts = Carried(pilot, "rat_pelt");
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StateOf(pilot, kRats), "FINISHED") << Quest(pilot, kRats).dump();
    EXPECT_EQ(Carried(pilot, "rat_pelt"), pelts - 2);
    EXPECT_EQ(RewardShown(pilot), Paid(450, {{"ticker", 1}, {"battery", 1}, {"bandage", 2}}));

    // --- The seeps: Harrow sends the character east along the camp's wall and back.
    ExpectUnderWay(pilot, kSeepsQuest);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, kSeepsQuest), 1) << Quest(pilot, kSeepsQuest).dump();
    CloseMessages(pilot);
    LeaveTheCampToward(pilot, hunt::Place(kEastTrack));
    WalkTheWay(pilot, kEastTrack, 1);
    WalkTheWay(pilot, kSeeps, 1);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kSeepsQuest) == 2; }, 2))
        << Quest(pilot, kSeepsQuest).dump();
    CloseMessages(pilot);
    WalkTheWay(pilot, kEastTrack, 1);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StateOf(pilot, kSeepsQuest), "FINISHED") << Quest(pilot, kSeepsQuest).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(400, {{"battery", 2}}));
}

}  // namespace whole_game
