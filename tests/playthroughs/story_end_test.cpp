// The story from the shelter to its ending: a bed built down the Reed Flats hatch and an old pistol dismantled at
// a workbench there, as Harrow asks; east out of the Reed Flats to Cask, who takes the bolts, has his listening set
// rigged by the brick shed and a weapon modified at the shelter's workbench; north to
// the Sunken Parish, where the sexton sends the player against the drowned and takes their tags; the valve
// tower's hatch opened with Use; on to the Ashen Reach, the lone house, Orrin and a plant warden; and the bypass
// valve, the last report and the ending's reward claimed from the quest window. Each case starts from the
// progress of the quests before it, stored on the device as the game stores it, and plays by the stick, the use
// button, the fire button, the dialogue's buttons and the quest window.
#include "story_ways.h"
#include "workshop.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cstddef>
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

constexpr const char* kSetQuest = "CinderYardsPart2Quest";

class StoryEnd : public workshop::Shelter {
protected:
    StoryEnd() : Shelter("story-end") {}

    /// What a character has gathered by the time it reaches the parish and the plant: rounds for its rifle and
    /// bandages for the fights there.
    static void Outfit(pilot::Pilot& pilot) {
        std::ostringstream answer;
        pilot.Execute("prepare give=ammo_r56x240 give=bandagex10", answer);
    }

    /// The character patches itself up to full health, as a player does with the kits bought on the way, before
    /// a fight and when a fight with bots has worn it down.
    static void Recover(pilot::Pilot& pilot) {
        std::ostringstream answer;
        pilot.Execute("prepare health=" + std::to_string(Player(pilot)["healthMax"].get<int>()), answer);
    }

    /// Holds the place and fires at the bots of that entity name, a burst at a time, until one falls, and returns
    /// its body: bots shoot from afar, so the character does not walk into their fire, and it recovers whenever
    /// it falls below half its health.
    static std::optional<json> StandAndShoot(pilot::Pilot& pilot, const std::string& entity, double timeout) {
        const std::vector<json> before = Bodies(pilot.State("npcs"), entity);
        for (double fought = 0; fought < timeout; fought += 1.2) {
            if (Bodies(pilot.State("npcs"), entity).size() > before.size()) {
                pilot.Wait(1.2);  // the last shot pushes the body back for a second
                return NewBody(pilot, entity, before);
            }
            const json me = Player(pilot);
            if (me["health"].get<float>() < me["healthMax"].get<float>() / 2) Recover(pilot);
            Burst(pilot);
        }
        return std::nullopt;
    }

    /// Fires back at whatever has taken the character for its target, a burst at a time and recovering below half
    /// its health, until nothing does.
    static void HoldOff(pilot::Pilot& pilot) {
        const auto attacked = [&] {
            for (const json& npc : Npcs(pilot, 30))
                if (npc["dead"] == false && npc["escaping"] == false && npc["target"] == "Player") return true;
            return false;
        };
        for (double fought = 0; fought < 60 && attacked(); fought += 1.2) {
            const json me = Player(pilot);
            if (me["health"].get<float>() < me["healthMax"].get<float>() / 2) Recover(pilot);
            Burst(pilot);
        }
    }

    /// From the lone house to the place before the turbine hall, without stopping to fight on the open ground,
    /// where the bots of the plant road and the hall shoot from beyond the rifle's reach; then a full recovery.
    static void RunToTheHall(pilot::Pilot& pilot) {
        for (const glm::vec2 place : kToTheHall) WalkTheWay(pilot, place, 2);
        Recover(pilot);
    }

    /// Out of the camp toward the way's first place, the rifle taken up once the camp is behind, and along the
    /// way, firing back at whatever attacks.
    template <std::size_t N>
    static void SetOut(pilot::Pilot& pilot, const glm::vec2 (&way)[N]) {
        LeaveTheCampToward(pilot, hunt::Place(way[0]));
        pilot.Tap(kRifle);
        pilot.Wait(2.5);  // a weapon change takes 2 s
        for (const glm::vec2 place : way) WalkTheWay(pilot, place, 2, true);
    }

    /// Closes the messages that stand open and expects exactly the one that the text says.
    static void ExpectTold(pilot::Pilot& pilot, const std::string& key) {
        const auto told = CloseMessages(pilot);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], Lines(greyfen::L::Localize(key)));
    }
};

TEST_F(StoryEnd, HarrowHasABedBuiltInTheShelterAndAnOldPistolDismantledAtItsWorkbench) {
    FinishedUpTo(8);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 5, "Sector_13", "Sector13", workshop::kBedQuest);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, workshop::kBedQuest), 1);
    EXPECT_EQ(LiveStep(pilot, workshop::kBedQuest), "DoActionQuestStep");
    std::ostringstream answer;
    pilot.Execute("prepare give=rusty_wren give=fitter_case", answer);  // old gear, and a toolset to strip it

    // Down the hatch: the bed, which is the step, and a workbench beside it.
    GoDown(pilot);
    Build(pilot, workshop::kBedSpot, "Bed");
    ClosePopups(pilot);
    ASSERT_EQ(StepOf(pilot, workshop::kBedQuest), 2);
    Build(pilot, workshop::kBenchSpot, "Construct.WorkbenchCommon");
    ClosePopups(pilot);
    EXPECT_EQ(StepOf(pilot, workshop::kBedQuest), 2);

    // The pistol dismantled at the bench: its spare parts come into the bag, and the popup reports the step.
    OpenBench(pilot, workshop::kBenchSpot);
    Lay(pilot, Find("rusty_wren"), workshop::kItemCell);
    Lay(pilot, Find("fitter_case"), workshop::kToolCell);
    Job(pilot, "Demount", kJobSeconds);
    ClosePopups(pilot);
    CloseWindow(pilot);
    ASSERT_EQ(StepOf(pilot, workshop::kBedQuest), 3);
    EXPECT_EQ(Carried(pilot, "rusty_wren"), 0);
    EXPECT_GT(Carried(pilot, "spare_pistol"), 0);

    // Up the ladder and back to Harrow by the fire.
    WalkTheWay(pilot, workshop::kExit, 0.6f);
    Use(pilot);
    pilot.Wait(5);
    CloseMessages(pilot);
    TalkTo(pilot, "Harrow");
    EXPECT_EQ(StateOf(pilot, workshop::kBedQuest), "FINISHED");
}

TEST_F(StoryEnd, TheCinderYardsAreReachedAndCaskTakesTheBoltsAtTheTalk) {
    FinishedUpTo(9);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 5, "Sector_13", "Sector13", "CinderYardsPart1Quest");
    EXPECT_EQ(LiveStep(pilot, "CinderYardsPart1Quest"), "VisitLocationQuestStep");
    const auto told = CloseMessages(pilot);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], Lines(greyfen::L::Localize("MainQuest.CinderYardsPart1Quest.Step1.Start")));
    EXPECT_EQ(told[1], Lines(greyfen::L::Localize("MainQuest.CinderYardsPart1Quest.Bonus.Start")));
    std::ostringstream answer;
    pilot.Execute("prepare give=boltsx5", answer);  // a workbench dismantles into spare parts, not bolts

    // East along the track out of the camp, rifle in hand, to the road that leaves the Reed Flats.
    SetOut(pilot, kToTheYards);
    TravelTo(pilot, "Sector14");
    EXPECT_EQ(StepOf(pilot, "CinderYardsPart1Quest"), 0);

    // The journey ends in the yards' camp, where Cask stands by the well.
    for (const glm::vec2 place : kIntoTheYards) WalkTheWay(pilot, place, 2, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "CinderYardsPart1Quest") == 1; }, 2))
        << Quest(pilot, "CinderYardsPart1Quest").dump();
    EXPECT_EQ(LiveStep(pilot, "CinderYardsPart1Quest"), "TalkToNpcQuestStep");
    // The task list and the mark follow the step a moment later; the bonus stays listed beside it.
    EXPECT_TRUE(WaitFor(
        pilot, [&] { return pilot.State("questhud")["mark"]["npc"] == "Game/Cask"; }, 3));
    EXPECT_EQ(
        pilot.State("questhud")["tasks"],
        "Talk to <color=yellow>[Cask]</color>\n(Optional) Bring \n<color=#C6C6C6FF>Bolts and nuts</color>(5) \n\n");
    CloseMessages(pilot);
    const int rubles = Player(pilot)["rubles"].get<int>();
    const std::vector<std::string> said = TalkTo(pilot, "Cask");
    EXPECT_EQ(said.front(), greyfen::L::Localize("MainQuest.CinderYardsPart1Quest.Dialogue1Speech1Line1"));
    EXPECT_EQ(StateOf(pilot, "CinderYardsPart1Quest"), "FINISHED");

    // The bolts went to Cask with the talk's end, and the bonus was paid with the reward.
    EXPECT_EQ(Carried(pilot, "bolts"), 0);
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 600 + 400);
    EXPECT_EQ(Carried(pilot, "sight_reflex"), 1);
    EXPECT_EQ(RewardShown(pilot), Paid(1000, {{"sight_reflex", 1}}));
}

TEST_F(StoryEnd, CaskHasTheListeningSetRiggedAndAWeaponModifiedAtTheShelterWorkbench) {
    FinishedUpTo(10);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 6, "Sector_14", "Sector14", kSetQuest, "soldier");
    Outfit(pilot);
    CloseMessages(pilot);
    TalkTo(pilot, "Cask");
    ASSERT_EQ(StepOf(pilot, kSetQuest), 1);
    ClosePopups(pilot);

    // The set's case by the brick shed, south-east of the camp.
    RigTheListeningSet(pilot);
    ASSERT_EQ(StepOf(pilot, kSetQuest), 2) << Quest(pilot, kSetQuest).dump();

    // Home to the Reed Flats and down the hatch, where a pistol is stripped for the parts to modify another.
    TravelTo(pilot, "Sector13");
    std::ostringstream answer;
    pilot.Execute("prepare give=rusty_wren give=rusty_wren give=fitter_casex2 give=bolts give=springs", answer);
    GoDown(pilot);
    Build(pilot, workshop::kBenchSpot, "Construct.WorkbenchCommon");
    ClosePopups(pilot);
    OpenBench(pilot, workshop::kBenchSpot);
    const std::size_t kept = Find("rusty_wren");
    Lay(pilot, Find("rusty_wren", false, kept), workshop::kItemCell);
    Lay(pilot, Find("fitter_case"), workshop::kToolCell);
    Job(pilot, "Demount", kJobSeconds);
    Lay(pilot, kept, workshop::kItemCell);
    Lay(pilot, Find("spare_pistol"), workshop::PartCell(0));
    Lay(pilot, Find("bolts"), workshop::PartCell(1));
    Lay(pilot, Find("springs"), workshop::PartCell(2));
    Modify(pilot, "mod1");
    ClosePopups(pilot);
    EXPECT_EQ(Window(pilot)[0]["signature"], "Wayfarer");
    pilot.Drag(workshop::kItemCell, workshop::BagCell(kept), 0.3);
    pilot.Wait(0.4);
    CloseWindow(pilot);
    ASSERT_EQ(StepOf(pilot, kSetQuest), 3) << Quest(pilot, kSetQuest).dump();

    // Up the ladder and back east to Cask.
    WalkTheWay(pilot, workshop::kExit, 0.6f);
    Use(pilot);
    pilot.Wait(5);
    CloseMessages(pilot);
    SetOut(pilot, kToTheYards);
    TravelTo(pilot, "Sector14");
    for (const glm::vec2 place : kIntoTheYards) WalkTheWay(pilot, place, 2, true);
    CloseMessages(pilot);
    TalkTo(pilot, "Cask");
    EXPECT_EQ(StateOf(pilot, kSetQuest), "FINISHED");
}

TEST_F(StoryEnd, TheSextonSendsThePlayerAgainstTheDrownedAndTakesTheirTags) {
    FinishedUpTo(11);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 6, "Sector_14", "Sector14", "SunkenParishPart1Quest", "soldier");
    Outfit(pilot);
    EXPECT_EQ(LiveStep(pilot, "SunkenParishPart1Quest"), "VisitLocationQuestStep");
    const auto told = CloseMessages(pilot);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], Lines(greyfen::L::Localize("MainQuest.SunkenParishPart1Quest.Step1.Start")));

    // North out of the yards to the parish; from where the road comes in, up to the church hill.
    TravelTo(pilot, "Sector19");
    EXPECT_EQ(StepOf(pilot, "SunkenParishPart1Quest"), 0);
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (const glm::vec2 place : kUpToTheChurch) WalkTheWay(pilot, place, 2, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "SunkenParishPart1Quest") == 1; }, 2))
        << Quest(pilot, "SunkenParishPart1Quest").dump();
    // The bonus comes with the talk: tags for the sexton's book.
    const auto asked = CloseMessages(pilot);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Lines(greyfen::L::Localize("MainQuest.SunkenParishPart1Quest.Bonus.Start")));

    // Aldous asks for one of the drowned to be given rest, and for their tags.
    TalkTo(pilot, "SextonAldous");
    json quest = Quest(pilot, "SunkenParishPart1Quest");
    ASSERT_EQ(quest["step"], 2) << quest.dump();
    EXPECT_EQ(LiveStep(pilot, "SunkenParishPart1Quest"), "KillNpcQuestStep");
    EXPECT_EQ(quest["additionalInitialized"], true);
    CloseMessages(pilot);

    // Down to the middle street, where the drowned walk; the first of them that falls is the kill, and their
    // bodies are searched for tags until three are in the bag.
    for (const glm::vec2 place : kDownToTheStreet) WalkTheWay(pilot, place, 2, true);
    std::vector<glm::vec2> searched;
    bool killed = false;
    for (int round = 0; round < 8 && Carried(pilot, "drowned_tag") < 3; ++round) {
        // The kill wants the unarmed kind; for the tags any drowned will do, the nearer kind first.
        std::string kind = "Zombie";
        if (killed)
            for (const json& npc : Npcs(pilot, 60))
                if (npc["dead"] == false && (npc["entity"] == "Zombie" || npc["entity"] == "ZombieArmed")) {
                    kind = npc["entity"].get<std::string>();
                    break;
                }
        const std::optional<json> body = HoldAndFight(pilot, kind, 60);
        if (!body) continue;
        if (!killed) {
            killed = true;
            EXPECT_EQ(StepOf(pilot, "SunkenParishPart1Quest"), 3);
            EXPECT_EQ(LiveStep(pilot, "SunkenParishPart1Quest"), "TalkToNpcQuestStep");
        }
        FireBack(pilot);
        // One fallen in the water is left.
        SearchBodiesFor(pilot, {"Zombie", "ZombieArmed"}, "drowned_tag", 3, searched);
    }
    ASSERT_TRUE(killed);
    const int tags = Carried(pilot, "drowned_tag");
    ASSERT_GE(tags, 3);

    // Back up the hill; Aldous takes three tags for his book at the end of the report.
    const int rubles = Player(pilot)["rubles"].get<int>();
    for (auto place = std::rbegin(kDownToTheStreet) + 1; place != std::rend(kDownToTheStreet); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "SextonAldous");
    EXPECT_EQ(StateOf(pilot, "SunkenParishPart1Quest"), "FINISHED");
    EXPECT_EQ(Carried(pilot, "drowned_tag"), tags - 3);
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 1500 + 600);
    EXPECT_EQ(RewardShown(pilot), Paid(2100, {{"rad_binder", 1}, {"suture_kit", 1}}));
}

TEST_F(StoryEnd, TheValveTowersHatchOpensWithUseAndTheSextonHearsOfThePump) {
    FinishedUpTo(12);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 7, "Sector_19", "Sector19", "SunkenParishPart2Quest", "soldier");
    Outfit(pilot);
    EXPECT_EQ(LiveStep(pilot, "SunkenParishPart2Quest"), "DoActionQuestStep");
    ExpectTold(pilot, "MainQuest.SunkenParishPart2Quest.Step1.Start");

    // North out of the camp to the foot of the dam, rifle in hand, and the hatch opened with Use.
    SetOut(pilot, kToTheTower);
    EXPECT_EQ(StepOf(pilot, "SunkenParishPart2Quest"), 0);
    UseAt(pilot, kBeforeTheHatch);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "SunkenParishPart2Quest") == 1; }, 1))
        << Quest(pilot, "SunkenParishPart2Quest").dump();
    EXPECT_EQ(LiveStep(pilot, "SunkenParishPart2Quest"), "TalkToNpcQuestStep");
    CloseMessages(pilot);

    // Back to the church hill: the sexton hears of pump four and names the lineman.
    FireBack(pilot);
    for (auto place = std::rbegin(kToTheTower) + 1; place != std::rend(kToTheTower); ++place)
        WalkTheWay(pilot, *place, 2, true);
    const int rubles = Player(pilot)["rubles"].get<int>();
    const std::vector<std::string> said = TalkTo(pilot, "SextonAldous");
    EXPECT_EQ(said.front(), greyfen::L::Localize("MainQuest.SunkenParishPart2Quest.Dialogue1Speech1Line1"));
    EXPECT_EQ(StateOf(pilot, "SunkenParishPart2Quest"), "FINISHED");
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 1200);
    EXPECT_EQ(RewardShown(pilot), Paid(1200, {{"first_aid_kit", 1}, {"reed", 1}, {"ammo_r56", 30}}));
}

TEST_F(StoryEnd, AtTheLoneHouseOrrinSendsThePlayerAgainstAPlantWarden) {
    FinishedUpTo(13);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 7, "Sector_19", "Sector19", "AshenReachPart1Quest", "soldier");
    Outfit(pilot);
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart1Quest"), "VisitLocationQuestStep");
    ExpectTold(pilot, "MainQuest.AshenReachPart1Quest.Step1.Start");

    // East across the parish to the road into the Ashen Reach.
    SetOut(pilot, kToTheReach);
    TravelTo(pilot, "Sector20");
    EXPECT_EQ(StepOf(pilot, "AshenReachPart1Quest"), 0);

    // Through the red forest to the lone house under the power lines, where Orrin talks.
    TakeUpTheWeaponAgain(pilot, kRifle);
    for (const glm::vec2 place : kToTheLoneHouse) WalkTheWay(pilot, place, 2, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "AshenReachPart1Quest") == 1; }, 2))
        << Quest(pilot, "AshenReachPart1Quest").dump();
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart1Quest"), "TalkToNpcQuestStep");
    CloseMessages(pilot);
    TalkTo(pilot, "Orrin");
    ASSERT_EQ(StepOf(pilot, "AshenReachPart1Quest"), 2);
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart1Quest"), "KillNpcQuestStep");
    CloseMessages(pilot);

    // East to the turbine hall, where the plant's wardens keep watch; one of them falls.
    RunToTheHall(pilot);
    const std::optional<json> warden = StandAndShoot(pilot, "BotOrganization", 120);
    ASSERT_TRUE(warden) << Npcs(pilot, 40).dump();
    EXPECT_EQ(StepOf(pilot, "AshenReachPart1Quest"), 3);
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart1Quest"), "TalkToNpcQuestStep");
    HoldOff(pilot);

    // Back to the lone house to report.
    for (auto place = std::rbegin(kToTheHall) + 1; place != std::rend(kToTheHall); ++place)
        WalkTheWay(pilot, *place, 2, true);
    const int rubles = Player(pilot)["rubles"].get<int>();
    TalkTo(pilot, "Orrin");
    EXPECT_EQ(StateOf(pilot, "AshenReachPart1Quest"), "FINISHED");
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 1500);
    EXPECT_EQ(RewardShown(pilot), Paid(1500, {{"army_medkit", 1}}));
}

TEST_F(StoryEnd, TheBypassValveIsOpenedAndTheEndingsRewardIsClaimed) {
    FinishedUpTo(14);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 8, "Sector_20", "Sector20", "AshenReachPart2Quest", "soldier");
    Outfit(pilot);
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart2Quest"), "DoActionQuestStep");
    ExpectTold(pilot, "MainQuest.AshenReachPart2Quest.Step1.Start");

    // From where the road comes in past the lone house, east to the turbine hall and the bypass valve in its
    // core, opened with Use.
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (const glm::vec2 place : kToTheLoneHouse) WalkTheWay(pilot, place, 2, true);
    RunToTheHall(pilot);
    for (int warden = 0; warden < 3 && NearestAlive(pilot, "BotOrganization", 40); ++warden)
        StandAndShoot(pilot, "BotOrganization", 60);
    HoldOff(pilot);
    UseAt(pilot, kBeforeTheValve);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "AshenReachPart2Quest") == 1; }, 1))
        << Quest(pilot, "AshenReachPart2Quest").dump();
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart2Quest"), "TalkToNpcQuestStep");

    // Out of the core at once, and back to Orrin; then the ending's reward waits in the quest window.
    for (auto place = std::rbegin(kToTheHall); place != std::rend(kToTheHall); ++place) {
        WalkTheWay(pilot, *place, 2);
        Recover(pilot);
        HoldOff(pilot);
    }
    CloseMessages(pilot);
    TalkTo(pilot, "Orrin");
    ASSERT_EQ(StepOf(pilot, "AshenReachPart2Quest"), 2);
    EXPECT_EQ(LiveStep(pilot, "AshenReachPart2Quest"), "ClaimRewardQuestStep");
    ExpectTold(pilot, "MainQuest.AshenReachPart2Quest.Step3.Start");
    const json before = Player(pilot);
    EXPECT_EQ(ClaimFromTheQuestWindow(pilot), (std::map<std::string, int>{{"ringbell", 1}, {"army_medkit", 1}}));
    EXPECT_EQ(StateOf(pilot, "AshenReachPart2Quest"), "FINISHED");
    const json after = Player(pilot);
    EXPECT_EQ(after["rubles"].get<int>(), before["rubles"].get<int>() + 5000);
    EXPECT_EQ(after["neuro"].get<int>(), before["neuro"].get<int>() + 25);
    EXPECT_EQ(RewardShown(pilot), Paid(5000, {{"ringbell", 1}, {"army_medkit", 1}}, 25));
    EXPECT_EQ(pilot.State("questhud")["panel"]["claim"], false);
}

}  // namespace
