// The bosses of the hunt playthrough: enough kills of their kind bring each boss to its zone, and its body holds
// its own drop. The kill counters live in memory only, so the prepared start sets them near enough (the pilot's
// "prepare kills=N"); the last kills are the character's own, by the stick and the fire button. The shrieker
// comes only at night, which the developer switch brings (Ctrl+O). The second sector's bosses regenerate faster
// than single shots hurt them; the rifle's automatic fire, with the ammunition a player buys, outpaces them.
#include "hunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hunt::At;
using hunt::json;
using hunt::Place;

/// Sector13: the way from the camp to the crawlers' woods, and on past the pylon to the shrieker's zone.
constexpr const char* kToTheCrawlers[] = {"150,-74", "158,-62"};
constexpr const char* kToTheShrieker[] = {"166,-52", "190,-38"};
constexpr glm::vec2 kShriekerZone{200, -30};
/// The shrieker's drop: one of three glands, and its own trophy.
const std::vector<std::string> kShriekerPick = {"verdigris x1", "sallow x1", "leaper_gland x1"};
/// Sector14: from the camp north of the quarry's crawlers and west to the bog, where the leeches live and the
/// mire matriarch comes; the Lamplighter's pylons south of the quarry.
constexpr const char* kToTheBog[] = {"110,-95", "100,-72", "-40,-72", "-55,-95"};
constexpr glm::vec2 kMatriarchZone{-75, -128};
const std::vector<std::string> kMatriarchPick = {"lodestar x1", "hollow x1", "mire_pearl x1"};
constexpr glm::vec2 kLamplighterZone{96, -140};
const std::vector<std::string> kLamplighterPick = {"stormeye x1", "arcbead x1", "storm_crown x1"};

class HuntBosses : public hunt::Hunt {
protected:
    HuntBosses() : Hunt("hunt-bosses") {}

    pilot::PilotOptions DeveloperOptions() const {
        pilot::PilotOptions options = SmallOptions();
        options.gameArguments.push_back("--dev");
        return options;
    }

    static json Zone(pilot::Pilot& pilot, const std::string& path) {
        for (const json& zone : pilot.State("zones"))
            if (zone["path"] == path) return zone;
        throw pilot::PilotError("no zone " + path);
    }

    static std::vector<json> Living(pilot::Pilot& pilot, const std::string& entity) {
        std::vector<json> living;
        for (const json& npc : pilot.State("npcs"))
            if (npc["entity"] == entity && npc["dead"] == false) living.push_back(npc);
        return living;
    }

    /// Fights the creature of that kind until it falls, the character patched up between volleys as a long
    /// fight with a boss would want its bandages.
    static std::optional<json> FightOn(pilot::Pilot& pilot, const std::string& entity, double timeout) {
        return FightUntilOneFalls(pilot, entity, timeout, [&pilot](const json&) {
            if (Player(pilot)["health"].get<float>() < 60) pilot.Execute("prepare health=140", Discard());
        });
    }

    /// A new soldier in the second sector, its rifle in its hands, with the kit of a character who has bought
    /// ammunition: three more loads of the rifle's cartridges.
    static void EnterTheSecondSectorWithAmmunition(pilot::Pilot& pilot) {
        EnterWithWeapon(pilot, "Mara", "soldier", "Weapons/Main0/Button", kToTheBog[0], "Sector14");
        pilot.Execute("prepare give=ammo_r56x60 give=ammo_r56x60 give=ammo_r56x60", Discard());
    }

    static std::ostream& Discard() {
        static std::ostringstream sink;
        sink.str({});
        return sink;
    }

    static bool Holds(const std::vector<std::string>& cells, const std::string& item) {
        return std::find(cells.begin(), cells.end(), item) != cells.end();
    }

    /// A boss's loot: its own trophy and exactly one of the three picks, nothing else.
    static void ExpectBossDrop(const json& boss, const std::string& trophy, const std::vector<std::string>& picks) {
        const auto carried = boss["loot"].get<std::vector<std::string>>();
        EXPECT_EQ(carried.size(), 2u) << boss.dump();
        EXPECT_TRUE(Holds(carried, trophy)) << boss["loot"].dump();
        EXPECT_EQ(
            std::count_if(picks.begin(), picks.end(), [&](const std::string& pick) { return Holds(carried, pick); }), 1)
            << "not one of the three: " << boss["loot"].dump();
    }

    /// A fallen boss: the character lives, the body can be looted and holds what the boss carried, which the
    /// bag takes.
    static void ExpectBodyGivesUp(pilot::Pilot& pilot, const json& body, const std::vector<std::string>& carried,
                                  float reach = 1) {
        EXPECT_EQ(Player(pilot)["dead"], false);
        EXPECT_EQ(body["lootable"], true);
        EXPECT_EQ(body["loot"].get<std::vector<std::string>>(), carried);
        const std::vector<std::string> bag = TakeAllFrom(pilot, At(body), reach);
        for (const std::string& item : carried) EXPECT_TRUE(Holds(bag, item)) << item << " not in " << json(bag).dump();
    }

    static void ExpectIn(const json& npc, glm::vec2 zone, glm::vec2 half) {
        EXPECT_LE(std::abs(At(npc).x - zone.x), half.x) << npc.dump();
        EXPECT_LE(std::abs(At(npc).y - zone.y), half.y) << npc.dump();
    }
};

TEST_F(HuntBosses, TheShriekerComesAtNightAfterTheFiftiethCrawlerAndFallsWithItsDrop) {
    pilot::Pilot pilot(DeveloperOptions());
    EnterWithWeapon(pilot, "Ranger", "soldier", "Weapons/Main0/Button", kToTheCrawlers[0]);
    pilot.Execute("prepare kills=49", Discard());
    ASSERT_EQ(Zone(pilot, "Spawns/Snork boss")["kills"], 49);
    for (const char* step : kToTheCrawlers) pilot.WalkTo(step, 30, 2);

    // --- The fiftieth crawler falls by day: the zone waits for the night, one kill short.
    ASSERT_TRUE(FightOn(pilot, "Snork", 40)) << pilot.State("npcs 20").dump();
    EXPECT_EQ(Zone(pilot, "Spawns/Snork boss")["kills"], 49);
    pilot.Wait(4);
    EXPECT_TRUE(Living(pilot, "SnorkBoss").empty()) << "a shrieker came by day";

    // --- Night by the developer switch; the next crawler brings the shrieker to its zone.
    pilot.Key("Left Ctrl", pilot::KeyAction::down);
    pilot.Key("O");
    pilot.Key("Left Ctrl", pilot::KeyAction::up);
    ASSERT_TRUE(FightOn(pilot, "Snork", 40)) << pilot.State("npcs 20").dump();
    EXPECT_EQ(Zone(pilot, "Spawns/Snork boss")["kills"], 51);
    pilot.Wait(4);  // it comes 3 s after the kill
    const std::vector<json> bosses = Living(pilot, "SnorkBoss");
    ASSERT_EQ(bosses.size(), 1u) << "no single shrieker came: " << pilot.State("npcs").dump();
    const json& boss = bosses.front();
    ExpectIn(boss, kShriekerZone, {9, 7});
    EXPECT_EQ(boss["level"], 30);
    ExpectBossDrop(boss, "shrieker_larynx x1", kShriekerPick);
    const auto carried = boss["loot"].get<std::vector<std::string>>();

    // --- The character goes to it and brings it down; its body holds the same drop, which the bag takes.
    if (NearestAlive(pilot, "Snork", 20)) FightOn(pilot, "Snork", 40);  // the last crawler would follow
    for (const char* step : kToTheShrieker) {
        try {
            pilot.WalkTo(step, 30, 2);
        } catch (const pilot::PilotError&) {  // the shrieker may already be on its way: fight where it finds us
        }
    }
    const auto dead = FightOn(pilot, "SnorkBoss", 150);
    ASSERT_TRUE(dead) << pilot.State("npcs 30").dump();
    EXPECT_EQ(Zone(pilot, "Spawns/Snork boss")["kills"], 0) << "the shrieker's death starts the count again";
    ExpectBodyGivesUp(pilot, *dead, carried);
}

TEST_F(HuntBosses, TheLamplighterKeepsItsPylonsAndTheTwentyFifthLeechBringsOneMireMatriarchWhoFallsWithHerDrop) {
    pilot::Pilot pilot(SmallOptions());
    EnterTheSecondSectorWithAmmunition(pilot);

    // --- The Lamplighter's zone wants no kills: it stands by its pylons from the start, its drop in its body.
    const std::vector<json> lamplighters = Living(pilot, "MasterBot");
    ASSERT_EQ(lamplighters.size(), 1u) << pilot.State("npcs").dump();
    ExpectIn(lamplighters.front(), kLamplighterZone, {8, 6});
    EXPECT_EQ(lamplighters.front()["level"], 40);
    ExpectBossDrop(lamplighters.front(), "lamplighter_wick x1", kLamplighterPick);

    // --- Twenty-four leeches counted; the character walks to the bog and kills the twenty-fifth.
    pilot.Execute("prepare kills=24", Discard());
    ASSERT_EQ(Zone(pilot, "Spawns/Swamp flesh boss")["kills"], 24);
    EXPECT_TRUE(Living(pilot, "FleshSwampBig").empty());
    for (const char* step : kToTheBog) {
        try {
            pilot.WalkTo(step, 90, 2);
        } catch (const pilot::PilotError&) {  // a tree in the way: the next step goes round it
        }
    }
    TakeUpTheWeaponAgain(pilot, "Weapons/Main0/Button");  // where a tree sent the walk through the camp
    ASSERT_TRUE(FightOn(pilot, "FleshSwamp", 60)) << pilot.State("npcs 25").dump();
    EXPECT_EQ(Zone(pilot, "Spawns/Swamp flesh boss")["kills"], 26);
    pilot.Wait(4);  // it comes 3 s after the kill
    const std::vector<json> matriarchs = Living(pilot, "FleshSwampBig");
    ASSERT_EQ(matriarchs.size(), 1u) << "no single matriarch came: " << pilot.State("npcs 60").dump();
    ExpectIn(matriarchs.front(), kMatriarchZone, {9, 7});
    EXPECT_EQ(matriarchs.front()["level"], 35);
    ExpectBossDrop(matriarchs.front(), "matriarch_heart x1", kMatriarchPick);

    // --- Another leech falls while she lives: no second matriarch.
    ASSERT_TRUE(FightOn(pilot, "FleshSwamp", 60)) << pilot.State("npcs 25").dump();
    pilot.Wait(4);
    EXPECT_EQ(Living(pilot, "FleshSwampBig").size(), 1u) << pilot.State("npcs 60").dump();
    EXPECT_EQ(Player(pilot)["dead"], false);

    // --- The rifle's automatic fire outpaces her regeneration: she falls, and her body gives up the drop.
    const auto carried = matriarchs.front()["loot"].get<std::vector<std::string>>();
    const auto dead = FightHolding(pilot, "FleshSwampBig", 150, true);
    ASSERT_TRUE(dead) << pilot.State("npcs 30").dump();
    ExpectBodyGivesUp(pilot, *dead, carried, 2);  // she lies in the reeds: the hand reaches her from there
}

TEST_F(HuntBosses, TheLamplighterFallsToARifleWithAmmunitionToSpareAndGivesUpItsDrop) {
    pilot::Pilot pilot(SmallOptions());
    EnterTheSecondSectorWithAmmunition(pilot);
    const std::vector<json> lamplighters = Living(pilot, "MasterBot");
    ASSERT_EQ(lamplighters.size(), 1u) << pilot.State("npcs").dump();
    const auto carried = lamplighters.front()["loot"].get<std::vector<std::string>>();

    Approach(pilot, At(lamplighters.front()) + glm::vec2(0, 12), 2);
    const auto dead = FightHolding(pilot, "MasterBot", 150, true);
    ASSERT_TRUE(dead) << pilot.State("npcs 30").dump();
    ExpectBodyGivesUp(pilot, *dead, carried);
}

}  // namespace
