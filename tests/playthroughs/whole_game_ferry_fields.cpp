// The whole game's second act, the Ferry Fields: down the road from the Reed Flats past the far
// crossing to Nettle's camp, and the search for her brother at the ferry house; rounds and bandages bought
// before each road.
#include "story_ways.h"
#include "whole_game.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <iterator>
#include <string>
#include <vector>

namespace whole_game {
namespace {
using namespace story::ways;

/// North of the ferry house, where every place round it that Tobin may wait at is in view.
constexpr glm::vec2 kBeforeTheFerryHouse{165, -124};
/// Seconds in which one in view is found: the finder looks every 3 s.
constexpr double kLookRound = 4;

constexpr const char* kJourney = "FerryFieldsPart1Quest";
constexpr const char* kBrother = "FerryFieldsPart2Quest";

}  // namespace

void WholeGame::FerryFields(pilot::Pilot& pilot) {
    // --- The journey ends where the road comes in; Nettle talks there.
    ExpectUnderWay(pilot, kJourney);
    CloseMessages(pilot);
    // The kit's rounds went on the rats. The depot by the fire sells more.
    Buy(pilot, "Traders.Depot", "ammo_r56", 60);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Buy(pilot, "Traders.Depot", "bandage", 3);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    LeaveTheCampToward(pilot, hunt::Place(kToTheFerryWarp[0]));
    GetReady(pilot);
    for (const glm::vec2 place : kToTheFerryWarp) WalkTheWay(pilot, place, 2, true);
    TravelTo(pilot, "Sector12");
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kJourney) == 1; }, 2))
        << Quest(pilot, kJourney).dump();
    CloseMessages(pilot);
    TalkTo(pilot, "Nettle");
    ASSERT_EQ(StateOf(pilot, kJourney), "FINISHED") << Quest(pilot, kJourney).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(300, {}));

    // --- Her brother: Nettle sends the character to the ferry house, where Tobin is found, and back.
    ExpectUnderWay(pilot, kBrother);
    CloseMessages(pilot);
    TalkTo(pilot, "Nettle");
    ASSERT_EQ(StepOf(pilot, kBrother), 1) << Quest(pilot, kBrother).dump();
    CloseMessages(pilot);
    LeaveTheCampToward(pilot, hunt::Place(kToTheFerry[0]));
    GetReady(pilot);  // the road from the Reed Flats may have cost blood
    const auto found = [&] { return StepOf(pilot, kBrother) == 2; };
    for (const glm::vec2 place : kToTheFerry) {
        if (found()) break;
        WalkTheWay(pilot, place, 2, true, found);
    }
    // He waits at one of a few places round the ferry house, and the far ones stay out of view from the way's
    // end: there the search goes on to the house's front.
    if (!WaitFor(pilot, found, kLookRound)) WalkTheWay(pilot, kBeforeTheFerryHouse, 2, true, found);
    ASSERT_TRUE(WaitFor(pilot, found, kLookRound)) << Quest(pilot, kBrother).dump() << " " << Npcs(pilot, 30).dump();
    pilot.Wait(0.5);  // the note that he is found
    CloseMessages(pilot);
    FireBack(pilot);
    for (auto place = std::rbegin(kToTheFerry); place != std::rend(kToTheFerry); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "Nettle");
    ASSERT_EQ(StateOf(pilot, kBrother), "FINISHED") << Quest(pilot, kBrother).dump() << " " << Standing(pilot);
    EXPECT_EQ(RewardShown(pilot), Paid(600, {{"first_aid_kit", 1}}));
}

}  // namespace whole_game
