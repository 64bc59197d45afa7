// The story across travel: from the Reed Flats downriver to the Ferry Fields, on to the Listening Pines by the
// road or by the camp's guide, and back to the camp. Each case starts from the progress of the quests before it,
// stored on the device as the game stores it, and plays its own quest by the stick, the use button, the
// dialogue's buttons and the quest window: a journey ends on arrival, Tobin waits at the ferry house after travel
// and after a restart, the dish is visited and a hound killed for the doctor, who takes the tails, and the
// shelter's reward is claimed; each reward popup lists what was paid.
#include "story_roads.h"
#include "story_ways.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hunt::json;
using story::kRifle;
using namespace story::ways;

/// The shelter's hatch east of the first camp.
constexpr glm::vec2 kShelterHatch{138, -82.5f};

class StoryTravel : public story::Roads {
protected:
    StoryTravel() : Roads("story-travel") {}
};

TEST_F(StoryTravel, TheJourneyToTheFerryFieldsEndsOnArrivalAndNettleTalksAfterIt) {
    FinishedUpTo(3);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 2, "Sector_13", "Sector13", "FerryFieldsPart1Quest");
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart1Quest"), "VisitLocationQuestStep");
    const auto told = CloseMessages(pilot);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], Lines(greyfen::L::Localize("MainQuest.FerryFieldsPart1Quest.Step1.Start")));

    // Out of the camp with the rifle, past the far crossing, through the warp point.
    LeaveTheCampToward(pilot, hunt::Place(kToTheFerryWarp[0]));
    pilot.Tap(kRifle);
    pilot.Wait(2.5);  // a weapon change takes 2 s
    for (const glm::vec2 place : kToTheFerryWarp) WalkTheWay(pilot, place, 2, true);
    TravelTo(pilot, "Sector12");

    // The journey is over where the road comes in: Nettle is the one to talk to now.
    EXPECT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "FerryFieldsPart1Quest") == 1; }, 1));
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart1Quest"), "TalkToNpcQuestStep");
    EXPECT_EQ(pilot.State("questhud")["mark"]["npc"], "Game/Nettle");
    const int rubles = Player(pilot)["rubles"].get<int>();
    const std::vector<std::string> said = TalkTo(pilot, "Nettle");
    EXPECT_EQ(said.front(), greyfen::L::Localize("MainQuest.FerryFieldsPart1Quest.Dialogue1Speech1Line1"));
    EXPECT_EQ(StateOf(pilot, "FerryFieldsPart1Quest"), "FINISHED");
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 300);
    EXPECT_EQ(RewardShown(pilot), Paid(300, {}));
}

TEST_F(StoryTravel, TobinWaitsAtTheFerryHouseAfterTravelAndARestartAndIsFoundThere) {
    FinishedUpTo(4);
    const auto tobins = [](pilot::Pilot& pilot) {
        int standing = 0;
        for (const json& npc : pilot.State("npcs"))
            if (npc["entity"] == "Tobin" && npc["dead"] == false) ++standing;
        return standing;
    };
    {
        pilot::Pilot pilot(SmallOptions());
        Enter(pilot, 3, "Sector_12", "Sector12", "FerryFieldsPart2Quest");
        CloseMessages(pilot);  // the bonus: Nettle buys boar tusks
        TalkTo(pilot, "Nettle");
        const json quest = Quest(pilot, "FerryFieldsPart2Quest");
        ASSERT_EQ(quest["step"], 1) << quest.dump();
        EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart2Quest"), "FindNpcQuestStep");
        EXPECT_EQ(quest["additionalInitialized"], true);
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return tobins(pilot) == 1; }, 3))
            << "Tobin did not come to the ferry house";
        CloseMessages(pilot);  // where to search

        // Out of the Ferry Fields and back: Tobin waits at the ferry house again, once.
        TravelTo(pilot, "Sector13");
        EXPECT_EQ(tobins(pilot), 0);
        TravelTo(pilot, "Sector12");
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return tobins(pilot) == 1; }, 3));
        pilot.Wait(2);
        EXPECT_EQ(tobins(pilot), 1);
        EXPECT_EQ(StepOf(pilot, "FerryFieldsPart2Quest"), 1);
    }

    // The game closed and started again, the character played from its card: the search goes on where it was,
    // with Nettle's bonus still open.
    pilot::Pilot pilot(SmallOptions());
    pilot.Wait(1);
    pilot.Tap("Card0");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector12") && greyfen::PlayerFactory::LocalCharacter(); }, 60));
    pilot.Wait(4);
    const json quest = Quest(pilot, "FerryFieldsPart2Quest");
    EXPECT_EQ(quest["state"], "IN_PROGRESS");
    EXPECT_EQ(quest["step"], 1);
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart2Quest"), "FindNpcQuestStep");
    EXPECT_EQ(quest["additionalInitialized"], true);
    ASSERT_EQ(quest["live"].size(), 2u) << quest.dump();
    EXPECT_TRUE(WaitFor(
        pilot, [&] { return tobins(pilot) == 1; }, 3));
    CloseMessages(pilot);  // the bonus and the search, told again

    // South-east to the ferry landing, rifle in hand, until Tobin comes into view.
    LeaveTheCampToward(pilot, hunt::Place(kToTheFerry[0]));
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    const auto found = [&] { return StepOf(pilot, "FerryFieldsPart2Quest") == 2; };
    for (const glm::vec2 place : kToTheFerry) {
        if (found()) break;
        WalkTheWay(pilot, place, 2, true, found);
    }
    ASSERT_TRUE(WaitFor(pilot, found, 4))
        << Quest(pilot, "FerryFieldsPart2Quest").dump() << " " << pilot.State("npcs 30").dump();
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart2Quest"), "TalkToNpcQuestStep");
    EXPECT_EQ(tobins(pilot), 1);
    // A note says that he is found and where to go with it.
    pilot.Wait(1);
    const std::vector<std::vector<std::string>> notes = CloseMessages(pilot);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes[0], testing::Contains(testing::HasSubstr("Tobin is alive")));
}

TEST_F(StoryTravel, TheGuidesTripToTheListeningPinesEndsOnArrivalAndMarrowTalksAfterIt) {
    FinishedUpTo(5);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 4, "Sector_13", "Sector13", "ListeningPinesPart1Quest");
    CloseMessages(pilot);
    std::ostringstream answer;
    pilot.Execute("prepare rubles=3500", answer);  // what the guide asks for the Pines

    // The camp's guide, for his price. His label says what he is, and not a name drawn like a camp stalker's.
    const std::optional<json> guide = NearestAlive(pilot, "Npc.Guide", 30);
    ASSERT_TRUE(guide);
    std::vector<std::string> labels;
    for (const pilot::TextInfo& text : pilot.Texts())
        if (text.path == (*guide)["path"].get<std::string>() + "/Label/Name") labels.push_back(text.text);
    EXPECT_THAT(labels, testing::ElementsAre("Guide"));
    WalkTheWay(pilot, hunt::At(*guide), 1.5f);
    pilot.Wait(1);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    pilot.Tap("Buttons/Sector_6");
    pilot.Wait(0.2);
    pilot.Tap("Menu/Window/Pay");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector6") && greyfen::PlayerFactory::LocalCharacter(); }, 30));
    pilot.Wait(4);

    // He leaves the character in the laboratory camp: the journey is over, and the doctor talks.
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), 500);
    EXPECT_EQ(StepOf(pilot, "ListeningPinesPart1Quest"), 1);
    EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart1Quest"), "TalkToNpcQuestStep");
    TalkTo(pilot, "DoctorMarrow");
    EXPECT_EQ(StateOf(pilot, "ListeningPinesPart1Quest"), "FINISHED");
    EXPECT_EQ(RewardShown(pilot), Paid(400, {}));
}

TEST_F(StoryTravel, AtTheFallenDishAHoundIsKilledAndMarrowTakesTheTails) {
    FinishedUpTo(6);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 4, "Sector_6", "Sector6", "ListeningPinesPart2Quest");
    CloseMessages(pilot);  // the bonus: two hound tails
    TalkTo(pilot, "DoctorMarrow");
    ASSERT_EQ(StepOf(pilot, "ListeningPinesPart2Quest"), 1);
    EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart2Quest"), "VisitLocationQuestStep");

    // East through the station to the fallen dish, rifle in hand.
    LeaveTheCampToward(pilot, hunt::Place(kToTheDish[0]));
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (const glm::vec2 place : kToTheDish) WalkTheWay(pilot, place, 2, true);
    ASSERT_EQ(StepOf(pilot, "ListeningPinesPart2Quest"), 2) << Quest(pilot, "ListeningPinesPart2Quest").dump();
    EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart2Quest"), "KillNpcQuestStep");

    // Hounds of the field until two tails are in the bag: the first that falls is the kill; the rest of the pack
    // is fought off before the bodies are searched. One that fell where nobody can stand is left.
    std::vector<glm::vec2> searched;
    for (int round = 0; round < 6 && Carried(pilot, "hound_tail") < 2; ++round) {
        const std::optional<json> body = HoldAndFight(pilot, "Hound", 60);
        ASSERT_TRUE(body) << Npcs(pilot, 40).dump();
        if (round == 0) {
            EXPECT_EQ(StepOf(pilot, "ListeningPinesPart2Quest"), 3);
            EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart2Quest"), "TalkToNpcQuestStep");
        }
        FireBack(pilot);
        SearchBodiesFor(pilot, {"Hound"}, "hound_tail", 2, searched);  // one fallen in an anomaly is left
    }
    const int tails = Carried(pilot, "hound_tail");
    ASSERT_GE(tails, 2);

    // Back to the doctor, who takes two tails at the end of the report and pays the bonus with the rest.
    const int rubles = Player(pilot)["rubles"].get<int>();
    for (auto place = std::rbegin(kToTheDish) + 1; place != std::rend(kToTheDish); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "DoctorMarrow");
    EXPECT_EQ(StateOf(pilot, "ListeningPinesPart2Quest"), "FINISHED");
    EXPECT_EQ(Carried(pilot, "hound_tail"), tails - 2);
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 800 + 400);
    EXPECT_EQ(Carried(pilot, "rad_binder"), 1);
    EXPECT_EQ(Carried(pilot, "iodine_tabs"), 1);
    EXPECT_EQ(RewardShown(pilot), Paid(1200, {{"rad_binder", 1}, {"iodine_tabs", 1}}));
}

TEST_F(StoryTravel, BackAtTheCampTheShelterIsFoundAndItsRewardClaimedFromTheQuestWindow) {
    FinishedUpTo(7);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 4, "Sector_12", "Sector12", "NewHomePart1Quest");
    EXPECT_EQ(LiveStep(pilot, "NewHomePart1Quest"), "TalkToNpcQuestStep");
    CloseMessages(pilot);

    // Upriver to the Reed Flats; at once the rifle, and back past the far crossing to the camp.
    TravelTo(pilot, "Sector13");
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (auto place = std::rbegin(kToTheFerryWarp); place != std::rend(kToTheFerryWarp); ++place)
        WalkTheWay(pilot, *place, 2, true);

    // Harrow by the fire, then the shelter's hatch.
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, "NewHomePart1Quest"), 1);
    EXPECT_EQ(LiveStep(pilot, "NewHomePart1Quest"), "VisitLocationQuestStep");
    CloseMessages(pilot);
    WalkTheWay(pilot, kShelterHatch, 1);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "NewHomePart1Quest") == 2; }, 2));
    EXPECT_EQ(LiveStep(pilot, "NewHomePart1Quest"), "ClaimRewardQuestStep");
    CloseMessages(pilot);  // where the reward is claimed

    // The quest window shows the claim button; it pays, and the popup lists exactly what came.
    const int rubles = Player(pilot)["rubles"].get<int>();
    EXPECT_EQ(ClaimFromTheQuestWindow(pilot), (std::map<std::string, int>{{"tool_roll", 1}}));
    EXPECT_EQ(StateOf(pilot, "NewHomePart1Quest"), "FINISHED");
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 1000);
    EXPECT_EQ(RewardShown(pilot), Paid(1000, {{"tool_roll", 1}}));
    EXPECT_EQ(pilot.State("questhud")["panel"]["claim"], false);
}

}  // namespace
