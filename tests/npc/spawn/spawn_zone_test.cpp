/*
 * Drives spawn zones through simulated time and checks which creatures they put into the scene. A
 * zone is written as JSON fields, a local character is added with Local, time moves on with Frame
 * or Advance, and the result is read back through Made and Listed. The character matters because
 * offline a zone holds back its first batch until one exists. Waits are usually checked from both
 * sides, just before they should end and just after. The boss zones count kills, which Kill
 * reports straight to GlobalEvents so that no fight has to be played.
 */
#include "core/events/global_events.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "model/stats/requirement.h"
#include "npc/spawn/spawn_fixture.h"
#include "npc/states/npc_state_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace greyfen {
namespace {

class SpawnZoneTest : public testing_support::SpawnFixture<> {
protected:
    /// A zone of three creatures that each level in band 2, with the boss as its replacement.
    SpawnZone& CreatureZone(const std::string& extra = "") {
        // The size [8, 6] around the centre (40, 20) spans x 36 to 44 and y 17 to 23, which is
        // where the limits 4 and 3 in the tests come from. The text in extra is pasted behind the
        // last field, so it must begin with a comma.
        return Zone(R"("spawnElements": [{"prefab": "templates/test/creature.json", "priority": 1}],
            "count": 3, "difficulty": 2, "size": [8, 6], "npcPrefab": "templates/test/boss.json",
            "timeToRespawn": 5)" +
                        extra,
                    {40, 20});
    }
};

// The expected shares fit a draw that goes to the first element whose priority it does not exceed.
// With {1, 3} the draws 0 and 1 go to the first element and 2 and 3 to the second, so each should
// win about 500 of 1000. The limits 420 and 580 lie about five standard deviations away, so chance
// alone hardly ever fails the test.
TEST_F(SpawnZoneTest, TheWeightedPickFavoursItsFirstElementAsWritten) {
    struct Case {
        std::vector<int> priorities;
        std::vector<int> lowestShare;  ///< per element, of 1000 draws
        std::vector<int> highestShare;
    } cases[] = {
        {{3, 1}, {1000, 0}, {1000, 0}},    // the draw is 0 to 3 and the first always wins
        {{1, 3}, {420, 420}, {580, 580}},  // each wins half
        {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<SpawnElement> elements;
        // Copied from a named element: GCC 12 at -O2 takes the move of a braced temporary's short string for a
        // read past the element (a false -Warray-bounds).
        for (int priority : c.priorities) {
            const SpawnElement element{"templates/test/creature.json", priority};
            elements.push_back(element);
        }
        // Wins are counted by the address of the element returned, so the vector must not grow or
        // be copied from here on. An element that never won reads as 0, because operator[] inserts
        // a zero.
        std::map<const SpawnElement*, int> wins;
        for (int i = 0; i < 1000; ++i) ++wins[SpawnZone::GetRandomSpawnElementByPriority(elements)];
        for (std::size_t e = 0; e < elements.size(); ++e) {
            EXPECT_GE(wins[&elements[e]], c.lowestShare[e]) << c.priorities.size() << " elements, #" << e;
            EXPECT_LE(wins[&elements[e]], c.highestShare[e]) << c.priorities.size() << " elements, #" << e;
        }
    }
    EXPECT_EQ(SpawnZone::GetRandomSpawnElementByPriority({}), nullptr);
}

TEST_F(SpawnZoneTest, RandomPointsLieInTheRectangleAndOnWalkableGround) {
    // A count of 0 is passed because the test only asks the zone for points and has no use for
    // creatures.
    SpawnZone& open = CreatureZone(R"(, "count": 0)");
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 point = open.GetRandomPointInSpawnZone();
        ASSERT_LE(std::abs(point.x - 40), 4.0f);
        ASSERT_LE(std::abs(point.y - 20), 3.0f);
    }
    // A block covers the middle of the zone: no point may lie inside it.
    engine::SceneObject& block = scene_->CreateObject("Block");
    // The block covers x 37 to 43 and y 18 to 22, which leaves a walkable rim one unit wide inside
    // the zone. It has to stand there before Bake, or the surface would be computed without it.
    block.SetPosition({40, 20});
    block.AddComponent<engine::BoxCollider>().SetSize({6, 4});
    engine::SceneObject& ground = scene_->CreateObject("Ground");
    ground.SetPosition({40, 20});
    auto& surface = ground.AddComponent<engine::NavSurface>();
    surface.SetSize({40, 30});
    surface.Bake();
    // The same zone is asked again, now with a baked surface in the scene. The tiny reach of 0.01
    // makes SamplePosition accept only points that are practically on walkable ground, not merely
    // near it.
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 point = open.GetRandomPointInSpawnZone();
        ASSERT_TRUE(surface.SamplePosition(point, 0.01f)) << point.x << ", " << point.y << " is not walkable";
        ASSERT_FALSE(std::abs(point.x - 40) < 3 && std::abs(point.y - 20) < 2) << point.x << ", " << point.y;
    }
}

TEST_F(SpawnZoneTest, OfflineTheFirstBatchWaitsForTheLocalCharacterThenFillsTheZone) {
    SpawnZone& zone = CreatureZone();
    // A full second passes without a character, so an empty result shows that the zone is waiting
    // and not just a frame late.
    Advance(1);
    EXPECT_TRUE(Made().empty()) << "no character yet";
    Local(10);
    Frame();
    const auto made = Made();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(Listed(), made) << "every NPC made is listed, in order";
    EXPECT_EQ(made.front()->spawnZoneConnectedToNPC.Get(), &zone);
    EXPECT_FALSE(zone.IsAlreadySpawned) << "only the online start sets it";
}

TEST_F(SpawnZoneTest, AZonesCreaturesAreLevelledInItsBandLinkedToItAndPatrolInIt) {
    Local(10);
    SpawnZone& zone = CreatureZone();
    Frame();
    const auto made = Made();
    ASSERT_EQ(made.size(), 3u);
    for (NPC* npc : made) {
        EXPECT_EQ(npc->spawnZoneConnectedToNPC.Get(), &zone);
        const int level = npc->LevelNumber();
        // Difficulty 2 stands for levels 20 to 49 in a zone. The level is drawn per creature, so
        // only the range can be checked, and the stat block and its label must then show that same
        // figure.
        EXPECT_GE(level, 20);
        EXPECT_LE(level, 49);
        const auto* stats = dynamic_cast<const NPCStats*>(npc->stats.Get());
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->level, level);
        EXPECT_NE(stats->levelText->Text().find("</color>"), std::string::npos) << stats->levelText->Text();
        EXPECT_NE(stats->levelText->Text().find(std::to_string(level)), std::string::npos);
        auto* machine = npc->Owner().GetComponent<testing_support::PatrolProbe>();
        ASSERT_EQ(machine->PatrolPoints.size(), 5u);
        // Patrol points must keep to the same rectangle as the spawn points, otherwise a creature
        // would walk out of its zone.
        for (glm::vec2 point : machine->PatrolPoints) {
            EXPECT_LE(std::abs(point.x - 40), 4.0f);
            EXPECT_LE(std::abs(point.y - 20), 3.0f);
        }
        EXPECT_EQ(machine->resets, 1);
        EXPECT_LE(std::abs(npc->GetPosition().x - 40), 4.0f);
    }
}

TEST_F(SpawnZoneTest, ADeadCreatureGoesAfterTheWaitAndTheZonesOwnReplacementComesTenSecondsLater) {
    Local(10);
    SpawnZone& zone = CreatureZone();
    Frame();
    NPC* dead = Made().front();
    // The routine is started by hand, so the creature need not really die. The clock then runs to
    // 4.9 s with all three present, 5.1 s with two, 14.9 s still with two, and 15.2 s with three
    // again: 5 s until removal and 10 s more until the replacement. The pointer must not be used
    // once the removal is due.
    zone.StartRespawnRoutine(dead);
    Advance(4.9);
    EXPECT_EQ(Made().size(), 3u);
    Advance(0.2);
    EXPECT_EQ(Made().size(), 2u) << "removed after timeToRespawn";
    EXPECT_EQ(Listed().size(), 2u) << "and taken out of the registry";
    Advance(9.8);
    EXPECT_EQ(Made().size(), 2u);
    Advance(0.3);
    const auto after = Made();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.back()->EntityName, "SnorkBoss") << "the replacement is npcPrefab, not an element";

    // A zone without npcPrefab brings no replacement.
    SpawnZone& plain = Zone(R"("count": 1, "timeToRespawn": 1,
        "spawnElements": [{"prefab": "templates/test/creature.json", "priority": 1}])");
    Frame();
    ASSERT_EQ(Made().size(), 4u);
    plain.StartRespawnRoutine(Made().back());
    // Twelve seconds exceed the 1 s wait plus the 10 s before a replacement, so one would have
    // shown up by now. The three left belong to the first zone.
    Advance(12);
    EXPECT_EQ(Made().size(), 3u);
}

TEST_F(SpawnZoneTest, ACreatureKilledInItsZoneIsRemovedAndReplacedByItAndNewPatrolsComeWhenAPlayerLeaves) {
    Local(10);
    content.Write("templates/test/walker.json", R"({"name": "walker", "components": [
        {"type": "NPCStats"}, {"type": "ZombieStateMachine"},
        {"type": "NPC", "EntityName": "Zombie", "DoNotDisable": true, "IsEnabled": true, "stateMachine": ".#ZombieStateMachine"}]})");
    Zone(R"("spawnElements": [{"prefab": "templates/test/walker.json", "priority": 1}], "count": 1,
        "size": [8, 6], "npcPrefab": "templates/test/walker.json", "timeToRespawn": 5)",
         {40, 20});
    Frame();
    ASSERT_EQ(Made().size(), 1u);
    NPC* walker = Made().front();
    auto* machine = walker->Owner().GetComponent<NpcStateMachine>();
    const std::vector<glm::vec2> first = machine->PatrolPoints;
    // Called directly here, it must draw a fresh set instead of keeping the old one. The
    // comparison relies on five random points practically never repeating exactly.
    machine->SyncPatrolPoints();
    EXPECT_EQ(machine->PatrolPoints.size(), 5u);
    EXPECT_NE(machine->PatrolPoints, first) << "each time new points of the zone";

    StatsSystem::Requirement* health = walker->stats->Health();
    // Taking away exactly the current value brings health to zero whatever the template's maximum
    // is. The short Advance afterwards gives the death time to be noticed, and from there the zone
    // acts without StartRespawnRoutine being called by the test.
    health->ChangeCurrentValue(-health->CurrentValue());
    Advance(0.1);
    EXPECT_TRUE(walker->IsDead);
    Advance(5.1);
    EXPECT_TRUE(Made().empty()) << "the body goes after the zone's time";
    Advance(10.2);
    EXPECT_EQ(Made().size(), 1u) << "and the zone brings a new one";
}

TEST_F(SpawnZoneTest, AFailedChanceRollRetriesEveryTimeToRespawnWithoutEnd) {
    Local(10);
    SpawnZone& zone = CreatureZone(R"(, "spawnChance": 0)");
    // With a period of 5 s the rolls fall at about 0, 5 and 10 s, and all fail at chance 0.
    // Raising the chance at 12 s changes nothing by 14.5 s, but the roll at about 15 s succeeds,
    // so the batch is there at 17.5 s.
    Advance(12);
    EXPECT_TRUE(Made().empty());
    zone.spawnChance = 100;
    Advance(2.5);
    EXPECT_TRUE(Made().empty()) << "the next roll comes with the next period";
    Advance(3);
    EXPECT_EQ(Made().size(), 3u);
}

TEST_F(SpawnZoneTest, NotAnNpcTemplateOrAnEmptyListMakesNothing) {
    content.Write("templates/test/rock.json", R"({"name": "Rock"})");
    Local(10);
    Zone(R"("spawnElements": [{"prefab": "templates/test/rock.json", "priority": 1}], "count": 2)");
    Zone(R"("spawnElements": [], "count": 2)");
    Frame();
    EXPECT_TRUE(Made().empty());
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Failed to instantiate NPC!"), std::string::npos);
    // The object without an NPC must not be left behind in the scene either.
    EXPECT_EQ(scene_->Find("Rock"), nullptr);
}

/// A dead unit of a given entity name, for the boss counters.
class BossZoneTest : public SpawnZoneTest {
protected:
    // Reports the same body as dead several times, which is enough because the boss zones count
    // events by entity name. The body is destroyed afterwards so that it does not stay in the
    // scene.
    void Kill(const std::string& entity, int times = 1) {
        engine::SceneObject& body = scene_->CreateObject("Body");
        NPC& npc = body.AddComponent<NPC>();
        npc.EntityName = entity;
        for (int i = 0; i < times; ++i) GlobalEvents::SendOnEnemyDead(&npc);
        body.Destroy();
    }
    // Counts by the entity name that boss.json gives its creature. The swamp zone tests use that
    // same template, so their bosses are found under this name too.
    int Bosses() const {
        int count = 0;
        for (NPC* npc : Made()) count += npc->EntityName == "SnorkBoss";
        return count;
    }
};

TEST_F(BossZoneTest, TheSnorkBossComesOnlyAtNightAfterFiftySnorkKills) {
    Local(10);
    auto& zone = static_cast<BigSnorkSpawnZone&>(Zone(R"("npcPrefab": "templates/test/boss.json", "count": 4,
            "spawnElements": [{"prefab": "templates/test/creature.json", "priority": 1}])",
                                                      {0, 0}, "BigSnorkSpawnZone"));
    bool night = false;
    // The lambda refers to the local variable, so changing night later changes what the zone sees
    // at its next question.
    zone.isNight = [&night] { return night; };
    Advance(1);
    EXPECT_TRUE(Made().empty()) << "a boss zone spawns no batch";
    Kill("Snork", 49);
    Kill("Zombie", 3);
    EXPECT_EQ(zone.snorkCounter, 49);
    Kill("Snork");
    EXPECT_EQ(zone.snorkCounter, 49) << "the 50th kill by day tries again";
    night = true;
    // By day the kill that would reach fifty leaves the counter at 49, so every further kill is a
    // new attempt. At night it ends at 51 instead, and the boss follows about 3 s later, between
    // the checks at 2.9 and 3.1 s.
    Kill("Snork");
    EXPECT_EQ(zone.snorkCounter, 51);
    Advance(2.9);
    EXPECT_EQ(Bosses(), 0);
    Advance(0.2);
    EXPECT_EQ(Bosses(), 1);
    Kill("SnorkBoss");
    EXPECT_EQ(zone.snorkCounter, 0);

    // Without a clock of its own the zone hears night and day from the game's news.
    zone.isNight = nullptr;
    Kill("Snork", 50);
    EXPECT_EQ(zone.snorkCounter, 49);
    GlobalEvents::SendOnNightTime();
    Kill("Snork");
    EXPECT_EQ(zone.snorkCounter, 51);
    // The boss death returns the counter to 0 before the disabled zone is tested, so any kill
    // still counted would show.
    GlobalEvents::SendOnDayTime();
    Kill("SnorkBoss");

    // Disabled, it counts nothing.
    zone.SetEnabled(false);
    Kill("Snork", 5);
    EXPECT_EQ(zone.snorkCounter, 0);
}

TEST_F(BossZoneTest, TheSwampBossComesOnceAfterTwentyFiveKillsUntilItDies) {
    Local(10);
    auto& zone = static_cast<BigSwampFleshSpawnZone&>(
        Zone(R"("npcPrefab": "templates/test/boss.json")", {0, 0}, "BigSwampFleshSpawnZone"));
    // Twenty-five kills leave the counter at 26, and unlike the snork zone this one needs no
    // night.
    Kill("FleshSwamp", 25);
    EXPECT_EQ(zone.fleshCounter, 26);
    Advance(3.1);
    EXPECT_EQ(Bosses(), 1);
    Kill("FleshSwamp", 30);
    Kill("Flesh", 3);
    Advance(4);
    EXPECT_EQ(Bosses(), 1) << "no second boss before the first has died";
    // The counter is reset by the name FleshSwampBig, not by the creature that was spawned. That
    // first boss therefore still stands in the scene, and the next 25 kills bring the count to
    // two.
    Kill("FleshSwampBig");
    EXPECT_EQ(zone.fleshCounter, 0);
    Kill("FleshSwamp", 25);
    Advance(3.1);
    EXPECT_EQ(Bosses(), 2);
}

TEST_F(BossZoneTest, ADeadBossIsRemovedAfterTwoMinutesWithoutReplacement) {
    Local(10);
    SpawnZone& zone = Zone(R"("npcPrefab": "templates/test/boss.json")", {0, 0}, "BigSwampFleshSpawnZone");
    // Spawned through the factory with the zone as its owner, so no kills are needed and no
    // counter is involved.
    factory->Spawn("templates/test/boss.json", &zone);
    ASSERT_EQ(Made().size(), 1u);
    zone.StartDestroyRoutine(Made().front());
    Advance(119.9);
    EXPECT_EQ(Made().size(), 1u);
    Advance(0.2);
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(Listed().empty());
    // The extra 15 s outlast the ten seconds an ordinary zone takes to replace a creature,
    // although npcPrefab is set here.
    Advance(15);
    EXPECT_TRUE(Made().empty());
}

}  // namespace
}  // namespace greyfen
