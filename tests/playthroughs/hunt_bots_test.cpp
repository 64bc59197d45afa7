// The armed bots of the hunt playthrough. In the south birches of the first sector a bandit fires its bursts at
// the character and flees once the character's rifle has hurt it. In the second sector the military post and the
// mercenaries facing it fight each other, with bursts and grenades, while the character watches from behind the
// wall. A bandit shot dead is looted and stands undressed: what was taken from its body is gone from its doll.
#include "hunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hunt::At;
using hunt::json;

/// The way from the first camp's south gate to the bandits' birches, and a spot short of them: in the sight and
/// reach of the rifle bandit, beyond those of the one with the shotgun.
constexpr const char* kSouthGate = "120,-96";
constexpr const char* kToTheBirches = "136,-118";
constexpr const char* kShortOfTheBandits = "140,-134";
/// South of the wall between the second sector's checkpoint and the military post: the post and the mercenaries
/// facing it are in view from here, and nobody can come through.
constexpr const char* kAlongTheWall[] = {"90,-60", "64,-62", "48,-61"};

constexpr const char* kShot = "weapons/rifle_shot";
constexpr const char* kExplosion = "game/combat/explosion";

class HuntBots : public hunt::Hunt {
protected:
    HuntBots() : Hunt("hunt-bots") {}

    static json Bots(pilot::Pilot& pilot) { return pilot.State("bots")["bots"]; }

    static int Heard(pilot::Pilot& pilot, const std::string& sound) {
        const json sounds = pilot.State("sounds");
        return sounds.contains(sound) ? sounds[sound].get<int>() : 0;
    }

    static std::optional<json> BotById(pilot::Pilot& pilot, std::uint64_t id) {
        for (const json& bot : Bots(pilot))
            if (bot["id"].get<std::uint64_t>() == id) return bot;
        return std::nullopt;
    }

    static std::optional<json> BotAt(pilot::Pilot& pilot, glm::vec2 at) {
        for (const json& bot : Bots(pilot))
            if (glm::distance(At(bot), at) < 0.5f) return bot;
        return std::nullopt;
    }
};

TEST_F(HuntBots, ABanditFiresBurstsAtTheCharacterAndFleesOnceItsRifleHasHurtIt) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Ranger", "soldier", "Weapons/Main0/Button", kSouthGate);
    pilot.WalkTo(kSouthGate, 40, 2);
    pilot.WalkTo(kToTheBirches, 40, 2);
    pilot.WalkTo(kShortOfTheBandits, 30, 2);

    // --- Before the character fires at all, the rifle bandit sees it and fires a burst: three shots, a tenth of
    // a second apart, that hurt.
    const float healthBefore = Player(pilot)["health"].get<float>();
    const int shotsBefore = Heard(pilot, kShot);
    double waited = 0, firstShot = -1, thirdShot = -1;
    bool sawShooting = false;
    for (; waited < 20 && thirdShot < 0; waited += 0.05) {
        pilot.Wait(0.05);
        const int shots = Heard(pilot, kShot) - shotsBefore;
        if (shots >= 1 && firstShot < 0) firstShot = waited;
        if (shots >= 3) thirdShot = waited;
        for (const json& bot : Bots(pilot)) sawShooting = sawShooting || bot["shooting"] == true;
    }
    ASSERT_GE(firstShot, 0) << "no bandit fired: " << Bots(pilot).dump();
    ASSERT_GE(thirdShot, 0) << "the bandit fired fewer than three shots";
    EXPECT_LE(thirdShot - firstShot, 0.35) << "three shots of one burst come a tenth of a second apart";
    EXPECT_TRUE(sawShooting) << "no bandit showed its shooting";
    pilot.Wait(0.5);
    EXPECT_LT(Player(pilot)["health"].get<float>(), healthBefore) << "the burst hurt nobody";

    // --- The character fires back; below 30 health a bandit flees, and its distance grows.
    std::optional<json> fleeing;
    for (double fought = 0; fought < 40 && !fleeing; fought += 0.35) {
        for (const json& bot : Bots(pilot))
            if (bot["dead"] == false && bot["escaping"] == true) fleeing = bot;
        if (fleeing) break;
        pilot.Tap("FireButton");
        pilot.Wait(0.3);
    }
    ASSERT_TRUE(fleeing) << "no hurt bandit fled: " << Bots(pilot).dump();
    EXPECT_LT((*fleeing)["health"].get<float>(), 40);
    const std::uint64_t fled = (*fleeing)["id"].get<std::uint64_t>();
    pilot.Wait(2);
    const auto away = BotById(pilot, fled);
    ASSERT_TRUE(away);
    EXPECT_GT((*away)["distance"].get<float>(), (*fleeing)["distance"].get<float>() + 1)
        << "the hurt bandit did not get away: " << away->dump();
}

TEST_F(HuntBots, TheMilitaryPostAndTheMercenariesFightEachOtherWithBurstsAndGrenades) {
    pilot::Pilot pilot(SmallOptions());
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Watcher", {1, 2, 1, 2}, "stalker"), "Sector14");
    for (const char* place : kAlongTheWall) pilot.WalkTo(place, 40, 1.5f);
    // The wider view takes in both camps, so that they wake and see each other.
    pilot.Tap("CameraViewButton");

    // The character fires nothing: every hit below comes from a bot of the other side.
    const float healthBefore = Player(pilot)["health"].get<float>();
    const int shotsBefore = Heard(pilot, kShot), explosionsBefore = Heard(pilot, kExplosion);
    std::map<std::uint64_t, float> lastHealth;
    std::set<std::string> targetedTheOtherSide, hurt;
    bool sawGrenade = false;
    auto other = [](const std::string& faction) { return faction == "Military" ? "Mercenaries" : "Military"; };
    for (double watched = 0; watched < 60; watched += 0.2) {
        pilot.Wait(0.2);
        const json state = pilot.State("bots");
        sawGrenade = sawGrenade || state["grenades"].get<int>() > 0;
        for (const json& bot : state["bots"]) {
            const std::string faction = bot["faction"].get<std::string>();
            if (faction != "Military" && faction != "Mercenaries") continue;
            const std::uint64_t id = bot["id"].get<std::uint64_t>();
            const float health = bot["health"].get<float>();
            if (lastHealth.count(id) && health < lastHealth[id] - 1) hurt.insert(faction);
            lastHealth[id] = health;
            if (bot["dead"] == false && bot["targetFaction"] == other(faction)) targetedTheOtherSide.insert(faction);
        }
        if (hurt.size() == 2 && targetedTheOtherSide.size() == 2 && sawGrenade &&
            Heard(pilot, kExplosion) > explosionsBefore)
            break;
    }
    EXPECT_EQ(targetedTheOtherSide.size(), 2u) << "not both sides took the other for their target";
    EXPECT_EQ(hurt.size(), 2u) << "not both sides were hurt: " << Bots(pilot).dump();
    EXPECT_GE(Heard(pilot, kShot) - shotsBefore, 3) << "nobody fired a burst";
    EXPECT_TRUE(sawGrenade) << "no grenade was thrown";
    EXPECT_GT(Heard(pilot, kExplosion), explosionsBefore) << "no grenade went off";
    EXPECT_EQ(Player(pilot)["health"].get<float>(), healthBefore) << "the fight reached the character";
}

TEST_F(HuntBots, ABanditShotDeadAndLootedStandsUndressedOfWhatWasTaken) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Ranger", "soldier", "Weapons/Main0/Button", kSouthGate);
    // The kit of a character who has bought ammunition: two more loads of the rifle's cartridges.
    std::ostringstream answer;
    pilot.Execute("prepare give=ammo_r56x60 give=ammo_r56x60", answer);
    pilot.WalkTo(kSouthGate, 40, 2);
    pilot.WalkTo(kToTheBirches, 40, 2);
    pilot.WalkTo(kShortOfTheBandits, 30, 2);

    const auto body = FightHolding(pilot, "BotBandits", 90, false);
    ASSERT_TRUE(body) << Bots(pilot).dump();
    ASSERT_EQ(Player(pilot)["dead"], false);
    const auto before = BotAt(pilot, At(*body));
    ASSERT_TRUE(before);
    ASSERT_EQ((*before)["dead"], true);

    // --- What the bandit wore, the pieces that the keep rolls left whole and those they broke.
    std::set<std::string> whole, broken;
    for (const auto& [kind, item] : (*before)["worn"].items()) {
        if (item.get<std::string>().empty()) continue;
        const json& marks = (*before)["broken"];
        (std::find(marks.begin(), marks.end(), kind) != marks.end() ? broken : whole).insert(kind);
    }
    ASSERT_FALSE(whole.empty()) << "the bandit wears nothing whole: " << before->dump();
    for (const std::string& kind : whole)
        if ((*before)["doll"].contains(kind)) {
            EXPECT_EQ((*before)["doll"][kind], true) << kind << " not drawn";
        }

    // --- Take-all puts the whole pieces into the bag; a broken one cannot be taken and stays on the body.
    const std::vector<std::string> bag = TakeAllFrom(pilot, At(*body));
    pilot.Tap("Device/Close");
    pilot.Wait(0.5);
    const auto after = BotAt(pilot, At(*body));
    ASSERT_TRUE(after);
    for (const std::string& kind : whole) {
        const std::string item = (*before)["worn"][kind].get<std::string>();
        EXPECT_NE(std::find(bag.begin(), bag.end(), item + " x1"), bag.end()) << item << " not in the bag";
        EXPECT_EQ((*after)["worn"][kind], "") << kind << " still in its cell";
        if ((*after)["doll"].contains(kind)) {
            EXPECT_EQ((*after)["doll"][kind], false) << kind << " still drawn";
        }
    }
    for (const std::string& kind : broken) EXPECT_EQ((*after)["worn"][kind], (*before)["worn"][kind]) << kind;
    const auto carried = (*after)["items"].get<std::vector<std::string>>();
    for (const std::string& kind : whole)
        EXPECT_EQ(std::count(carried.begin(), carried.end(), (*before)["worn"][kind].get<std::string>()), 0)
            << kind << " is still among what it carries: " << after->dump();
}

}  // namespace
