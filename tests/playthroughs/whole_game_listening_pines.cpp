// The whole game's third act, the Listening Pines and home: up the road from the Ferry Fields to Dr Marrow's
// laboratory camp, the fallen dish and a fen hound for her, and back up the rivers to the Reed Flats, where
// Harrow shows the shelter's hatch and its reward is claimed.
#include "story_ways.h"
#include "whole_game.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace whole_game {
namespace {
using namespace story::ways;

/// From Nettle's camp north-east to the footbridge over the river and over it, north of the tractor in the field
/// at (120, -80), which stops a walk on the straight way to the road up to the Pines, and south, out of their
/// pistols' reach, of the bandits who keep to the grain elevator.
constexpr glm::vec2 kToTheFootbridge[] = {{70, -72}, {100, -72}, {150, -76}, {181, -62}, {203, -58}};
/// From where the road from the Ferry Fields comes in, through the pine wood to the gap in the laboratory camp's
/// south fence, straight through it between the concrete blocks before it, to the middle of the camp, where the
/// journey's mark stands.
constexpr glm::vec2 kToTheLaboratory[] = {{-48, -97}, {-48, -88}, {-47, -79}};

constexpr const char* kJourney = "ListeningPinesPart1Quest";
constexpr const char* kDish = "ListeningPinesPart2Quest";
constexpr const char* kHome = "NewHomePart1Quest";

}  // namespace

void WholeGame::TheRoadToThePines(pilot::Pilot& pilot) {
    // --- The road to the Pines; the journey ends over the laboratory camp, where the doctor talks.
    ExpectUnderWay(pilot, kJourney);
    CloseMessages(pilot);
    // Nettle's camp has a store too, with a stack of rifle rounds: the fights at the ferry house emptied the bag.
    Buy(pilot, "Traders.FerryStore", "ammo_r56", 60);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Buy(pilot, "Traders.FerryStore", "bandage", 4);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    LeaveTheCampToward(pilot, hunt::Place(kToTheFootbridge[0]));
    GetReady(pilot);  // bandits keep to the grain elevator on the way
    for (const glm::vec2 place : kToTheFootbridge) WalkTheWay(pilot, place, 2, true);
    JourneyTo(pilot, "Sector6");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kToTheLaboratory) WalkTheWay(pilot, place, 1, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kJourney) == 1; }, 2))
        << Quest(pilot, kJourney).dump() << " at " << hunt::Place(Where());
    CloseMessages(pilot);
    TalkTo(pilot, "DoctorMarrow");
    ASSERT_EQ(StateOf(pilot, kJourney), "FINISHED") << Quest(pilot, kJourney).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(400, {}));
}

void WholeGame::TheDishAndHome(pilot::Pilot& pilot) {
    // --- The dish and a hound; the doctor takes two tails if the pack gave them.
    ExpectUnderWay(pilot, kDish);
    CloseMessages(pilot);
    TalkTo(pilot, "DoctorMarrow");
    ASSERT_EQ(StepOf(pilot, kDish), 1) << Quest(pilot, kDish).dump();
    CloseMessages(pilot);
    LeaveTheCampToward(pilot, hunt::Place(kToTheDish[0]));
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kToTheDish) WalkTheWay(pilot, place, 2, true);
    // The dish is reached; a hound that came at the character on the way and fell may already be the kill.
    ASSERT_GE(StepOf(pilot, kDish), 2) << Quest(pilot, kDish).dump();
    CloseMessages(pilot);
    std::vector<glm::vec2> searched;
    for (int round = 0; round < 6 && (StepOf(pilot, kDish) == 2 || Carried(pilot, "hound_tail") < 2); ++round) {
        GetReady(pilot);  // a full magazine and the bandages on before the pack, not in its teeth
        if (!SeekOut(pilot, "Hound", 80)) break;
        const std::optional<json> body = HoldAndFight(pilot, "Hound", 60);
        if (!body) continue;
        FireBack(pilot);
        SearchBodiesFor(pilot, {"Hound"}, "hound_tail", 2, searched);
    }
    ASSERT_EQ(StepOf(pilot, kDish), 3) << Quest(pilot, kDish).dump() << " " << Standing(pilot) << " at "
                                       << hunt::Place(Where()) << " among " << Npcs(pilot, 80).dump();
    CloseMessages(pilot);
    for (auto place = std::rbegin(kToTheDish) + 1; place != std::rend(kToTheDish); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "DoctorMarrow");
    ASSERT_EQ(StateOf(pilot, kDish), "FINISHED") << Quest(pilot, kDish).dump();
    RewardShown(pilot);

    // --- Home: back down the road to the Ferry Fields and up to the Reed Flats, Harrow, the hatch, the claim.
    ExpectUnderWay(pilot, kHome);
    CloseMessages(pilot);
    // Dr Marrow's reward brought level 5, and with it, once, the request for a rating over the HUD: "Not now".
    ASSERT_GE(Player(pilot)["level"].get<int>(), 5) << Standing(pilot);
    ASSERT_TRUE(pilot.FindObject("RatePanel/Window").ActiveInHierarchy()) << "no request for a rating at level 5";
    pilot.Tap("RatePanel/Window/Later");
    pilot.Wait(0.3);
    EXPECT_FALSE(pilot.FindObject("RatePanel/Window").ActiveInHierarchy());
    JourneyTo(pilot, "Sector12");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (auto place = std::rbegin(kToTheFootbridge); place != std::rend(kToTheFootbridge); ++place)
        WalkTheWay(pilot, *place, 2, true);
    JourneyTo(pilot, "Sector13");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (auto place = std::rbegin(kToTheFerryWarp); place != std::rend(kToTheFerryWarp); ++place)
        WalkTheWay(pilot, *place, 2, true);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, kHome), 1) << Quest(pilot, kHome).dump();
    CloseMessages(pilot);
    WalkTheWay(pilot, workshop::kHatch, 1);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kHome) == 2; }, 2))
        << Quest(pilot, kHome).dump();
    CloseMessages(pilot);
    EXPECT_EQ(ClaimFromTheQuestWindow(pilot), (std::map<std::string, int>{{"tool_roll", 1}}));
    ASSERT_EQ(StateOf(pilot, kHome), "FINISHED") << Quest(pilot, kHome).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(1000, {{"tool_roll", 1}}));
    pilot.Tap("PDACanvas/Device/Close");
    pilot.Wait(0.3);
}

}  // namespace whole_game
