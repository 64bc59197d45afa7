// The whole game's last act, the Sunken Parish and the Ashen Reach: north from the Cinder Yards to the sexton on
// the church hill and the drowned of the middle street, the valve tower's hatch at the foot of the dam, east to
// the lineman's lone house and a warden of the plant, and the bypass valve in the turbine hall, the ending's
// reward claimed from the quest window, with rounds bought from the yards' trader.
#include "story_ways.h"
#include "whole_game.h"

#include "player/stats/player_stats.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace whole_game {
namespace {
using namespace story::ways;

constexpr const char* kParish = "SunkenParishPart1Quest";
constexpr const char* kTower = "SunkenParishPart2Quest";
constexpr const char* kLineman = "AshenReachPart1Quest";
constexpr const char* kValve = "AshenReachPart2Quest";
/// How far from its west end the drowned of the middle street are gone after (most of the street: farther east
/// they stand too many together), and how far from its middle line a drowned still stands on it.
constexpr float kUpTheStreet = 60, kOnTheStreet = 5;

}  // namespace

void WholeGame::SunkenParish(pilot::Pilot& pilot) {
    // --- North to the parish and up the church hill; the sexton sends the character against the drowned and
    // asks for their tags.
    ExpectUnderWay(pilot, kParish);
    CloseMessages(pilot);
    Buy(pilot, "Traders.Boatman", "ammo_r56", 60);  // the yards' trader by the fire
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (const glm::vec2 place : kOutOfTheYardsCamp) WalkTheWay(pilot, place, 1);
    JourneyTo(pilot, "Sector19");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kUpToTheChurch) WalkTheWay(pilot, place, 2, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kParish) == 1; }, 2))
        << Quest(pilot, kParish).dump();
    CloseMessages(pilot);
    TalkTo(pilot, "SextonAldous");
    ASSERT_EQ(StepOf(pilot, kParish), 2) << Quest(pilot, kParish).dump();
    CloseMessages(pilot);
    for (const glm::vec2 place : kDownToTheStreet) WalkTheWay(pilot, place, 2, true);
    std::vector<glm::vec2> searched;
    const glm::vec2 streetEnd = kDownToTheStreet[std::size(kDownToTheStreet) - 1];
    // The drowned that the view has not come by stand where they rose, and they see only a few strides: each
    // round the character goes up the middle street to within their sight of the nearest there, of the unarmed
    // kind for the kill and of either kind for the tags, and holds there; that kind is what it fights. The street
    // has no house in the way, and the fight goes no farther east than the drowned stand.
    const auto comeInSightOfTheDrowned = [&](bool unarmed) -> std::string {
        for (const json& npc : Npcs(pilot, kUpTheStreet)) {  // the nearest first
            const glm::vec2 at = hunt::At(npc);
            const bool drowned = npc["entity"] == "Zombie" || (!unarmed && npc["entity"] == "ZombieArmed");
            if (!drowned || npc["dead"] == true || std::abs(at.y - streetEnd.y) > kOnTheStreet) continue;
            const glm::vec2 from = Where();
            const float away = glm::distance(from, at);
            if (away > kWithinReach) {
                try {
                    WalkTheWay(pilot, at + (from - at) * (kWithinReach / away), 2, true);
                } catch (const pilot::PilotError&) {  // they came first: the fight is where it stands
                }
            }
            return npc["entity"].get<std::string>();
        }
        return "Zombie";
    };
    // A drowned's body holds its tag and the rags it wore, and the rags of a few bodies weigh the bag past what the
    // character carries and still walks: each body not searched before is opened and its tag alone dragged into
    // the bag.
    const auto takeTheTags = [&] {
        for (const json& body : Npcs(pilot, 20)) {
            if (Carried(pilot, "drowned_tag") >= 3) return;
            if (body["dead"] != true || (body["entity"] != "Zombie" && body["entity"] != "ZombieArmed")) continue;
            const glm::vec2 at = hunt::At(body);
            if (std::any_of(searched.begin(), searched.end(),
                            [&](glm::vec2 old) { return glm::distance(old, at) < 0.5f; }))
                continue;
            searched.push_back(at);
            for (const float reach : {0.8f, 1.2f, 1.6f}) {
                Approach(pilot, at, reach);
                pilot.Wait(0.5);  // the hand looks round for what it can use a few times a second
                pilot.Tap("Interaction/Use");
                pilot.Wait(0.5);
                if (!pilot.FindObject("Windows/Stash").ActiveInHierarchy()) continue;
                for (const json& container : pilot.State("containers")) {
                    if (container["path"] != body["path"]) continue;
                    const json& cells = container["cells"];
                    const json bag = Player(pilot)["cells"];
                    const auto tag = std::find_if(cells.begin(), cells.end(), [](const json& cell) {
                        return cell.is_object() && cell["id"] == "drowned_tag";
                    });
                    const auto room =
                        std::find_if(bag.begin(), bag.end(), [](const json& cell) { return cell.is_null(); });
                    if (tag != cells.end() && room != bag.end()) {
                        pilot.Drag(workshop::StashCell(static_cast<std::size_t>(tag - cells.begin())),
                                   workshop::BagCell(static_cast<std::size_t>(room - bag.begin())));
                        pilot.Wait(0.3);
                    }
                    break;
                }
                if (pilot.FindObject("PDACanvas/Device/Close").ActiveInHierarchy()) pilot.Tap("PDACanvas/Device/Close");
                pilot.Wait(0.3);
                break;
            }
        }
    };
    for (int round = 0; round < 8 && (StepOf(pilot, kParish) == 2 || Carried(pilot, "drowned_tag") < 3); ++round) {
        // Each round from the street's west end, so that the fight comes back toward the way back, and with the
        // wounds of the last one bound.
        WalkTheWay(pilot, streetEnd, 2, true);
        GetReady(pilot);
        const std::string kind = comeInSightOfTheDrowned(StepOf(pilot, kParish) == 2);
        if (!HoldAndFight(pilot, kind, 60)) continue;
        FireBack(pilot);
        takeTheTags();
    }
    ASSERT_EQ(StepOf(pilot, kParish), 3) << Quest(pilot, kParish).dump() << " " << Standing(pilot);
    CloseMessages(pilot);
    for (auto place = std::rbegin(kDownToTheStreet) + 1; place != std::rend(kDownToTheStreet); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "SextonAldous");
    ASSERT_EQ(StateOf(pilot, kParish), "FINISHED") << Quest(pilot, kParish).dump();
    RewardShown(pilot);

    // --- The valve tower's hatch at the foot of the dam, and back to the sexton.
    ExpectUnderWay(pilot, kTower);
    CloseMessages(pilot);
    LeaveTheCampToward(pilot, hunt::Place(kToTheTower[0]));
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kToTheTower) WalkTheWay(pilot, place, 2, true);
    try {
        UseAt(pilot, kBeforeTheHatch);
    } catch (const pilot::PilotError&) {  // a box dropped before the hatch may hold the use button: the step tells
    }
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kTower) == 1; }, 1))
        << Quest(pilot, kTower).dump();
    CloseMessages(pilot);
    FireBack(pilot);
    for (auto place = std::rbegin(kToTheTower) + 1; place != std::rend(kToTheTower); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "SextonAldous");
    ASSERT_EQ(StateOf(pilot, kTower), "FINISHED") << Quest(pilot, kTower).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(1200, {{"first_aid_kit", 1}, {"reed", 1}, {"ammo_r56", 30}}));
}

void WholeGame::ToTheHall(pilot::Pilot& pilot) {
    // Armed round the hounds' ground to the fall-back place, out of the wardens' sight; from there at a run, for
    // the wardens shoot from beyond the rifle's reach, and an armed walk would stand and answer them in vain.
    bool seen = false;
    for (const glm::vec2 place : kRoundTheOpenGround) {
        WalkTheWay(pilot, place, 2, !seen);
        if (place != kFallBack) continue;
        GetReady(pilot);
        seen = true;
    }
}

void WholeGame::FromTheHall(pilot::Pilot& pilot) {
    WalkTheWay(pilot, kFallBack, 2);
    FireBack(pilot);
    TakeTheDoseDown(pilot);
    TendTheWounds(pilot);
    const auto fallBack = std::find(std::begin(kRoundTheOpenGround), std::end(kRoundTheOpenGround), kFallBack);
    for (auto place = std::make_reverse_iterator(fallBack); place != std::rend(kRoundTheOpenGround); ++place)
        WalkTheWay(pilot, *place, 2, true);
}

void WholeGame::ComeInSight(pilot::Pilot& pilot, const std::string& entity) {
    const std::optional<json> bot = NearestAlive(pilot, entity, 60);
    if (!bot) return;
    const glm::vec2 at = hunt::At(*bot), from = Where();
    const float away = glm::distance(from, at);
    if (away <= kInSight) return;
    try {
        WalkTheWay(pilot, at + (from - at) * (kInSight / away), 2);
    } catch (const pilot::PilotError&) {  // they came first: the fight is where it stands
    }
}

bool WholeGame::StandAndShoot(pilot::Pilot& pilot, const std::string& entity, double timeout) {
    const std::size_t before = Bodies(pilot.State("npcs"), entity).size();
    const glm::vec2 hold = Where();
    for (double fought = 0; fought < timeout; fought += 1.2) {
        if (Bodies(pilot.State("npcs"), entity).size() > before) {
            pilot.Wait(1.2);  // the last shot pushes the body back for a second
            return true;
        }
        const float health = Player(pilot)["health"].get<float>();
        if (health < kKitUnder && (UseFromTheBag(pilot, "first_aid_kit") || UseFromTheBag(pilot, "army_medkit"))) {
            pilot.Wait(4);  // an item in use holds the fire, and the next use, for 4 s
            continue;
        }
        if (health < kFallBackBelow && Carried(pilot, "first_aid_kit") + Carried(pilot, "army_medkit") == 0) {
            // Out of their sight to patch up while there is health to walk out with, as a player does who has no
            // kit left, and back.
            WalkTheWay(pilot, kFallBack, 2);
            GetReady(pilot);
            WalkTheWay(pilot, hold, 2);
        }
        // One that went out of the rifle's reach, hurt, heals there: the character goes after it.
        if (!NearestAlive(pilot, entity, kInReach)) ComeInSight(pilot, entity);
        Burst(pilot);  // no bandage here: an item in use holds the fire
    }
    return false;
}

void WholeGame::AshenReach(pilot::Pilot& pilot) {
    // --- East to the Ashen Reach and the lone house; Orrin sends the character against a warden of the plant.
    ExpectUnderWay(pilot, kLineman);
    CloseMessages(pilot);
    WieldFromTheBag(pilot, "reed");  // the sexton's rifle in place of the first one, the wardens' own
    LeaveTheCampToward(pilot, hunt::Place(kToTheReach[0]));
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kToTheReach) WalkTheWay(pilot, place, 2, true);
    TravelTo(pilot, "Sector20");
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    for (const glm::vec2 place : kToTheLoneHouse) WalkTheWay(pilot, place, 2, true);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kLineman) == 1; }, 2))
        << Quest(pilot, kLineman).dump();
    CloseMessages(pilot);
    TalkTo(pilot, "Orrin");
    ASSERT_EQ(StepOf(pilot, kLineman), 2) << Quest(pilot, kLineman).dump();
    CloseMessages(pilot);
    ToTheHall(pilot);
    for (int round = 0; round < 4 && StepOf(pilot, kLineman) == 2; ++round) {
        ComeInSight(pilot, "BotOrganization");
        StandAndShoot(pilot, "BotOrganization", 40);
    }
    ASSERT_EQ(StepOf(pilot, kLineman), 3) << Quest(pilot, kLineman).dump() << " " << Standing(pilot);
    FromTheHall(pilot);
    TalkTo(pilot, "Orrin");
    ASSERT_EQ(StateOf(pilot, kLineman), "FINISHED") << Quest(pilot, kLineman).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(1500, {{"army_medkit", 1}}));
}

void WholeGame::TheBypassValve(pilot::Pilot& pilot) {
    // --- The bypass valve in the turbine hall's core, the last report and the ending's reward.
    ExpectUnderWay(pilot, kValve);
    CloseMessages(pilot);
    TendTheWounds(pilot);  // at the lone house, before the hall again
    ToTheHall(pilot);
    for (int warden = 0; warden < 4 && NearestAlive(pilot, "BotOrganization", 40); ++warden) {
        ComeInSight(pilot, "BotOrganization");
        StandAndShoot(pilot, "BotOrganization", 40);
    }
    FireBack(pilot);
    UseAt(pilot, kBeforeTheValve);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, kValve) == 1; }, 1))
        << Quest(pilot, kValve).dump();
    // Out of the hall's heat and the wardens' sight at once, the dose taken down as the quest's message asks.
    FromTheHall(pilot);
    CloseMessages(pilot);
    TalkTo(pilot, "Orrin");
    ASSERT_EQ(StepOf(pilot, kValve), 2) << Quest(pilot, kValve).dump();
    CloseMessages(pilot);
    EXPECT_EQ(ClaimFromTheQuestWindow(pilot), (std::map<std::string, int>{{"ringbell", 1}, {"army_medkit", 1}}));
    ASSERT_EQ(StateOf(pilot, kValve), "FINISHED") << Quest(pilot, kValve).dump();
    EXPECT_EQ(RewardShown(pilot), Paid(5000, {{"ringbell", 1}, {"army_medkit", 1}}, 25));
}

void WholeGame::TendTheWounds(pilot::Pilot& pilot) {
    FireBack(pilot);
    for (const char* kit : {"army_medkit", "first_aid_kit"})
        if (Player(pilot)["health"].get<float>() < kKitUnder && UseFromTheBag(pilot, kit)) {
            pilot.Wait(4);  // an item in use holds the next use for 4 s
            break;
        }
    GetReady(pilot);
}

void WholeGame::TakeTheDoseDown(pilot::Pilot& pilot) {
    const auto dose = [] { return greyfen::PlayerStats::Instance()->RadiationLevel()->Value(); };
    for (int taken = 0; taken < kMostDoses && dose() >= kIodineTakes; ++taken) {
        if (!(dose() >= kBinderTakes && UseFromTheBag(pilot, "rad_binder")) && !UseFromTheBag(pilot, "iodine_tabs"))
            return;
        pilot.Wait(4);  // an item in use holds the next use for 4 s
    }
}

}  // namespace whole_game
