// The creatures of the hunt playthrough at the sump crawlers' woods east of the first camp: a crawler patrols
// its zone while nobody is near, sees the character coming, chases it and bites, and falls to the character's
// rifle.
#include "hunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using hunt::At;
using hunt::json;
using hunt::Place;

/// The way from the camp to the crawlers' woods, round the trees between.
constexpr const char* kWay[] = {"150,-74", "158,-62"};

class HuntCreatures : public hunt::Hunt {
protected:
    HuntCreatures() : Hunt("hunt-creatures") {}
};

TEST_F(HuntCreatures, ACrawlerPatrolsSeesTheCharacterChasesItBitesAndFalls) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Ranger", "soldier", "Weapons/Main0/Button", kWay[0]);

    // --- On the way, still out of their sight, the crawlers walk their patrols.
    pilot.WalkTo(kWay[0], 30, 2);
    const json before = pilot.State("npcs 45");
    pilot.Wait(3);
    int patrolled = 0;  // each crawler is matched with the nearest one of three seconds before
    for (const json& npc : pilot.State("npcs 45")) {
        if (npc["entity"] != "Snork" || npc["state"] != "PatrolNpcState" || npc["hasTarget"] == true) continue;
        float moved = 1e9f;
        for (const json& earlier : before)
            if (earlier["entity"] == "Snork") moved = std::min(moved, glm::distance(At(npc), At(earlier)));
        if (moved > 0.5f && moved < 15) ++patrolled;
    }
    EXPECT_GT(patrolled, 0) << "no crawler walked its patrol: " << before.dump();

    // --- Nearer, one sees the character, comes for it and bites.
    pilot.WalkTo(kWay[1], 30, 2);
    const float healthBefore = Player(pilot)["health"].get<float>();
    bool chased = false, bit = false;
    for (double waited = 0; waited < 15 && !bit; waited += 0.2) {
        pilot.Wait(0.2);
        for (const json& npc : pilot.State("npcs 20"))
            if (npc["entity"] == "Snork" && npc["target"] == "Player" &&
                (npc["state"] == "FollowNpcState" || npc["state"] == "SnorkAttackState"))
                chased = true;
        bit = Player(pilot)["health"].get<float>() < healthBefore;
    }
    EXPECT_TRUE(chased) << "no crawler came for the character: " << pilot.State("npcs 25").dump();
    EXPECT_TRUE(bit) << "no crawler bit";

    // --- The character fights back and wins.
    const auto dead = FightUntilOneFalls(pilot, "Snork", 40);
    ASSERT_TRUE(dead) << pilot.State("npcs 20").dump();
    EXPECT_EQ(Player(pilot)["dead"], false);
    EXPECT_GT(Player(pilot)["exp"].get<int>(), 0);
}

}  // namespace
