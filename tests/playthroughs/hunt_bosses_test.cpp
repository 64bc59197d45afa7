// The bosses of the hunt playthrough: enough kills of their kind bring each boss to its zone, and its body holds
// its own drop. The kill counters live in memory only, so the prepared start sets them near enough (the pilot's
// "prepare kills=N"); the last kills are the character's own, by the stick and the fire button. The shrieker
// comes only at night, which the developer switch brings (Ctrl+O).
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

class HuntBosses : public hunt::Hunt {
protected:
    HuntBosses() : Hunt("hunt-bosses") {}

    pilot::PilotOptions DeveloperOptions() const {
        pilot::PilotOptions options = SmallOptions();
        options.gameArguments = {"--dev"};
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

    static std::ostream& Discard() {
        static std::ostringstream sink;
        sink.str({});
        return sink;
    }

    /// Opens the body by the use button and takes all; returns the bag afterwards.
    static std::vector<std::string> TakeAll(pilot::Pilot& pilot, glm::vec2 body) {
        Approach(pilot, body, 1);
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.5);
        EXPECT_EQ(pilot.State("object Windows/Stash")["active"], true);
        pilot.Tap("TakeAll");
        pilot.Wait(0.5);
        return Player(pilot)["bag"].get<std::vector<std::string>>();
    }

    static bool Holds(const std::vector<std::string>& cells, const std::string& item) {
        return std::find(cells.begin(), cells.end(), item) != cells.end();
    }
};

TEST_F(HuntBosses, TheShriekerComesAtNightAfterTheFiftiethCrawlerAndFallsWithItsDrop) {
    pilot::Pilot pilot(DeveloperOptions());
    EnterWithWeapon(pilot, "Ranger", "soldier", "Weapons/Main0/Button");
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
    EXPECT_LE(std::abs(At(boss).x - kShriekerZone.x), 9.0f) << boss.dump();
    EXPECT_LE(std::abs(At(boss).y - kShriekerZone.y), 7.0f) << boss.dump();
    EXPECT_EQ(boss["level"], 30);
    const auto carried = boss["loot"].get<std::vector<std::string>>();
    EXPECT_EQ(carried.size(), 2u) << boss["loot"].dump();
    EXPECT_TRUE(Holds(carried, "shrieker_larynx x1")) << boss["loot"].dump();
    EXPECT_EQ(std::count_if(kShriekerPick.begin(), kShriekerPick.end(),
                            [&](const std::string& gland) { return Holds(carried, gland); }),
              1)
        << "not one gland of the three: " << boss["loot"].dump();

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
    EXPECT_EQ(Player(pilot)["dead"], false);
    EXPECT_EQ((*dead)["lootable"], true);
    EXPECT_EQ((*dead)["loot"].get<std::vector<std::string>>(), carried);
    EXPECT_EQ(Zone(pilot, "Spawns/Snork boss")["kills"], 0) << "the shrieker's death starts the count again";
    const std::vector<std::string> bag = TakeAll(pilot, At(*dead));
    for (const std::string& item : carried) EXPECT_TRUE(Holds(bag, item)) << item << " not in " << json(bag).dump();
}

}  // namespace
