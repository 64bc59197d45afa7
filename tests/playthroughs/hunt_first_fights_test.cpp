// The first fights of the hunt playthrough, played by the stick and the fire button near the first camp: a new
// character of each class wins its first fight with its starting kit, and a shot creature bleeds, staggers,
// falls, gives experience, is looted through the container window and is replaced by its zone later, while the
// creatures out of the character's view rest.
#include "hunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using hunt::At;
using hunt::json;
using hunt::Place;

/// The bilge rats' zone north-west of the first camp, and a spot on open ground east of it to shoot from.
constexpr glm::vec2 kRatZone{58, -44};
constexpr glm::vec2 kFiringPlace{70, -50};
/// The first camp, where a new character arrives.
constexpr glm::vec2 kCamp{120, -80};

class HuntFirstFights : public hunt::Hunt {
protected:
    HuntFirstFights() : Hunt("hunt-first-fights") {}

    /// How many rats live in the sector.
    static std::size_t LivingRats(pilot::Pilot& pilot) {
        const json npcs = pilot.State("npcs");
        return static_cast<std::size_t>(std::count_if(npcs.begin(), npcs.end(), [](const json& npc) {
            return npc["entity"] == "Flesh" && npc["dead"] == false;
        }));
    }

    /// Walks to the firing place, where rats are near.
    static void ToTheRats(pilot::Pilot& pilot) {
        pilot.WalkTo(Place(kFiringPlace), 30, 2);
        if (!NearestAlive(pilot, "Flesh", 40)) throw pilot::PilotError("no living rat near the pond");
    }
};

TEST_F(HuntFirstFights, ANewCharacterOfEachClassWinsItsFirstFightWithItsStartingKit) {
    pilot::Pilot pilot(SmallOptions());
    const struct {
        const char* characterClass;
        const char* weapon;  // the quick panel's element of the class's first weapon
    } classes[] = {{"stalker", "Weapons/Main0/Button"},
                   {"soldier", "Weapons/Main0/Button"},
                   {"bandit", "Weapons/Main0/Button"},
                   {"scientist", "Weapons/Additive0/Button"}};
    for (const auto& kind : classes) {
        SCOPED_TRACE(kind.characterClass);
        EnterWithWeapon(pilot, std::string("First") + kind.characterClass, kind.characterClass, kind.weapon,
                        Place(kFiringPlace));
        const json before = Player(pilot);
        EXPECT_EQ(before["exp"], 0);
        ToTheRats(pilot);
        const auto dead = FightUntilOneFalls(pilot, "Flesh", 40);
        ASSERT_TRUE(dead) << "no rat fell: " << pilot.State("npcs 20").dump();
        const json after = Player(pilot);
        EXPECT_EQ(after["dead"], false);
        EXPECT_GT(after["health"].get<float>(), 0);
        EXPECT_GT(after["exp"].get<int>(), 0) << "a kill gives experience";
    }
}

TEST_F(HuntFirstFights, AShotCreatureBleedsStaggersFallsGivesExperienceIsLootedAndIsReplacedLater) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Trapper", "stalker", "Weapons/Main0/Button", Place(kFiringPlace));
    ToTheRats(pilot);
    const std::size_t ratsBefore = LivingRats(pilot);
    ASSERT_GE(ratsBefore, 1u);

    // --- Shot until it falls: blood flies from it, and a hit stuns it for a moment.
    std::size_t mostBlood = 0;
    bool staggered = false;
    const auto dead = FightUntilOneFalls(pilot, "Flesh", 40, [&](const json& npcs) {
        for (const json& seen : npcs) {
            if (seen["entity"] != "Flesh") continue;
            mostBlood = std::max(mostBlood, seen["blood"].get<std::size_t>());
            staggered = staggered || seen["stunned"] == true || seen["state"] == "StunNPCState";
        }
    });
    ASSERT_TRUE(dead) << pilot.State("npcs 20").dump();
    EXPECT_GT(mostBlood, 0u) << "no blood from the hits";
    EXPECT_TRUE(staggered) << "no hit stunned it";
    EXPECT_EQ((*dead)["health"].get<float>(), 0);
    EXPECT_EQ((*dead)["targeted"], false) << "a body is no target";
    const json player = Player(pilot);
    EXPECT_GT(player["exp"].get<int>(), 0);

    // --- Looted: the character walks up to the body, opens it and takes all; the trophy is in the bag.
    const glm::vec2 body = At(*dead);
    ASSERT_FALSE((*dead)["loot"].empty());
    const std::vector<std::string> loot = (*dead)["loot"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(loot.begin(), loot.end(), "rat_pelt x1"), loot.end()) << (*dead)["loot"].dump();
    const auto bag = TakeAllFrom(pilot, body);
    EXPECT_NE(std::find(bag.begin(), bag.end(), "rat_pelt x1"), bag.end()) << Player(pilot)["bag"].dump();
    // Two rats may fall side by side: the hand opens the nearer, which is then looted and empty.
    std::optional<json> looted;
    for (const json& npc : pilot.State("npcs"))
        if (npc["dead"] == true && npc["looted"] == true && glm::distance(At(npc), body) < 1.5f) looted = npc;
    ASSERT_TRUE(looted) << "no body there was opened: " << pilot.State("npcs 5").dump();
    EXPECT_TRUE((*looted)["loot"].empty()) << looted->dump();

    // --- The other rats, which come for the character, fall too.
    for (int more = 0; more < 4 && NearestAlive(pilot, "Flesh", 16); ++more)
        ASSERT_TRUE(FightUntilOneFalls(pilot, "Flesh", 40)) << pilot.State("npcs 20").dump();
    EXPECT_EQ(Player(pilot)["dead"], false);

    // --- Back at the camp, out of view of the zone, its creatures rest.
    pilot.WalkTo(Place(kFiringPlace), 30, 2);
    pilot.WalkTo(Place(kCamp), 40, 3);
    pilot.Wait(3);
    for (const json& npc : pilot.State("npcs")) {
        if (glm::distance(At(npc), kRatZone) < 22 && npc["dead"] == false) {
            EXPECT_EQ(npc["enabled"], false) << "a creature out of view still runs: " << npc.dump();
        }
    }

    // --- Later the bodies have gone and the sector has its number of rats again.
    pilot.Wait(80);
    pilot.WalkTo(Place(kFiringPlace), 30, 2);
    EXPECT_FALSE(NpcAt(pilot, body)) << "the body still lies there";
    EXPECT_EQ(LivingRats(pilot), ratsBefore) << pilot.State("npcs 40").dump();
}

}  // namespace
