/*
 * Puts creatures into a small physics scene, lets their state machines run and checks the state
 * they reach and its effect on position, health, experience and death events. A test places the
 * character and the creature, aims or wounds the creature, and then calls Steps, 50 to the second,
 * before it looks at the outcome. Two tests call static rules instead, for the attack cooldown and
 * the end of a body in its zone, and need no steps. The global death event outlives a test, so a
 * watch added to it is removed before it goes out of scope.
 */
#include "npc/states/npc_states.h"
#include "core/events/global_events.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "inventory/containers/player_container.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_fixture.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/states/patrol_npc_state.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace greyfen {
namespace {

using testing_support::NpcTest;

class NpcStatesTest : public NpcTest {};

TEST_F(NpcStatesTest, APatrolWalksItsRoundAgainAndAgainWaitingAtEachPoint) {
    Creature zombie = Make<ZombieStateMachine>({0, 0});
    const std::vector<glm::vec2> round{{4, 0}, {4, 4}, {0, 4}};
    zombie.machine->InitStates(round);
    PatrolNpcState& patrol = *zombie.machine->patrolNpcState;
    std::vector<glm::vec2> headedFor;
    std::size_t longestQueue = 0;
    // Seven headings are two full rounds of three points and the start of a third, so a patrol
    // that ends after one round fails. The limit of one minute turns a stalled patrol into a
    // failed assertion instead of an endless loop.
    for (int step = 0; step < 60 * 50 && headedFor.size() < 7; ++step) {
        Steps(1);
        // A point is noted only when it differs from the last one, so the steps spent walking to
        // it or waiting there count once.
        if (headedFor.empty() || headedFor.back() != patrol.currentPoint) headedFor.push_back(patrol.currentPoint);
        // A patrol that put a visited point back twice would still walk the right round; only a
        // queue longer than the three points given would betray it.
        longestQueue = std::max(longestQueue, patrol.pointsToMove.size());
    }
    ASSERT_GE(headedFor.size(), 7u) << "the patrol stalled";
    for (std::size_t i = 0; i < headedFor.size(); ++i) EXPECT_EQ(headedFor[i], round[i % 3]) << i;
    EXPECT_LE(longestQueue, 3u);
}

TEST_F(NpcStatesTest, APatrolWithoutPointsStandsStillUntilAHitGivesItOne) {
    Creature zombie = Make<ZombieStateMachine>({5, 5});
    Steps(150);
    EXPECT_LT(glm::distance(zombie.Position(), glm::vec2(5, 5)), 0.05f) << "it walked off with nowhere to go";
    zombie.machine->patrolNpcState->currentPoint = {9, 5};  // what a hit by a player standing there writes
    // Five seconds for the 4 units to (9, 5): ending within 0.5 of it takes an average of more
    // than 0.7 units a second.
    Steps(250);
    EXPECT_LT(glm::distance(zombie.Position(), glm::vec2(9, 5)), 0.5f);
}

TEST_F(NpcStatesTest, ACreatureChasesItsTargetRoundAWallAndBitesIt) {
    Wall(0);
    character->Owner().SetPosition({8, 0});
    Creature zombie = Make<ZombieStateMachine>({-8, 0});
    zombie.Aim(character);
    const float health = stats->Health()->CurrentValue();
    // Ends on the very step in which the health changes, or after 30 seconds. The state is
    // therefore read right at the bite, before the creature can move on to another one.
    for (int step = 0; step < 50 * 30 && stats->Health()->CurrentValue() == health; ++step) Steps(1);
    EXPECT_LT(stats->Health()->CurrentValue(), health) << "never reached and bit the character";
    EXPECT_EQ(zombie.machine->CurrentState(), zombie.machine->attackNpcState.Get());
    EXPECT_GT(zombie.Position().y, -2.0f);
}

TEST_F(NpcStatesTest, ATargetOutOfReachHoldsTheCreatureUntilItIsLostThenItPatrolsAgain) {
    Creature zombie = Make<ZombieStateMachine>({0, 0});
    character->Owner().SetPosition({60, 60});  // off the walkable ground
    zombie.Aim(character);
    // The creature must stop in this state, not set off towards the nearest point it could reach,
    // hence the check that it has not left the origin.
    Steps(3);
    EXPECT_EQ(zombie.machine->CurrentState(), zombie.machine->cantReachNpcState.Get());
    EXPECT_LT(glm::distance(zombie.Position(), glm::vec2(0, 0)), 0.05f);
    zombie.Aim(nullptr);
    Steps(2);
    EXPECT_EQ(zombie.machine->CurrentState(), zombie.machine->patrolNpcState.Get());
}

TEST_F(NpcStatesTest, ABotFleesBelow30AndStopsAbove40) {
    Creature bot = Make<BotStateMachine>({0, 0}, "Bandit");
    character->Owner().SetPosition({3, 0});
    bot.Aim(character);
    struct Case {
        float health;
        bool fleeing;
    } cases[] = {{50, false}, {35, false}, {29, true}, {38, true}, {41, false}};
    auto* machine = static_cast<BotStateMachine*>(bot.machine);
    // The order of the rows matters, as one bot is carried through them all. At 35 it has come
    // down from 50 and stands its ground; at 38 it has come up from 29 and keeps fleeing. Between
    // 30 and 40 the earlier decision holds, which keeps the bot from flickering between the two.
    for (const Case& c : cases) {
        bot.SetHealth(c.health);
        Steps(1);
        EXPECT_EQ(bot.npc->IsEscaping, c.fleeing) << c.health;
        EXPECT_EQ(machine->CurrentState() == machine->escapeNpcState.Get(), c.fleeing) << c.health;
    }
    bot.SetHealth(20);
    Steps(1);
    bot.Aim(nullptr);  // the threat is lost from sight: it flees on
    Steps(20);
    EXPECT_EQ(machine->CurrentState(), machine->escapeNpcState.Get());
    EXPECT_GT(glm::distance(bot.Position(), glm::vec2(3, 0)), 3.2f);
}

TEST_F(NpcStatesTest, AStunnedCreatureNeitherMovesNorAttacksAndStillDiesAtZeroHealth) {
    Creature zombie = Make<ZombieStateMachine>({0, 0});
    character->Owner().SetPosition({2, 0});
    zombie.Aim(character);
    // Set before the first step, so the creature gets no chance to act although its target is only
    // 2 units away.
    zombie.npc->IsStunned = true;
    const float health = stats->Health()->CurrentValue();
    Steps(100);
    EXPECT_EQ(zombie.machine->CurrentState(), zombie.machine->stunnedNpcState.Get());
    EXPECT_EQ(stats->Health()->CurrentValue(), health);
    // The stun is still set here, so reaching the dead state shows that zero health wins over it.
    zombie.SetHealth(0);
    Steps(1);
    EXPECT_EQ(zombie.machine->CurrentState(), zombie.machine->deadNpcState.Get());
    EXPECT_TRUE(zombie.machine->isDead);
}

TEST_F(NpcStatesTest, ACreatureOutOfViewShotToNothingDiesAtOnce) {
    Creature zombie = Make<ZombieStateMachine>({0, 0});
    auto& body = zombie.npc->Owner().AddComponent<NPCEquipment>();
    // Starts as true, so that the false expected at the end has to come from the death.
    body.SetNotInterractable(true);
    auto& walker = zombie.npc->Owner().AddComponent<engine::NavAgent>();
    zombie.npc->agent = walker;
    zombie.npc->DoNotDisable = false;
    zombie.npc->DisableNPC();
    ASSERT_FALSE(zombie.npc->IsEnabled);
    Steps(5);
    EXPECT_FALSE(zombie.machine->isDead);  // out of view, alive: nothing is decided
    zombie.SetHealth(0);
    Steps(2);
    EXPECT_TRUE(zombie.machine->isDead);
    EXPECT_TRUE(zombie.npc->IsDead);
    EXPECT_FALSE(zombie.npc->isTargeted);
    EXPECT_FALSE(body.NotInterractable());
    // Seen again, the body stays where it fell.
    zombie.npc->EnableNPC();
    Steps(2);
    // Enabling the NPC again must not switch the agent on, or the corpse could walk.
    EXPECT_FALSE(walker.Enabled());
}

TEST_F(NpcStatesTest, ABotsAttackCooldownFollowsItsWeaponsFireRate) {
    struct Case {
        int fireRate;
        bool melee;
        float seconds;
    } cases[] = {{150, false, 1}, {300, false, 2}, {2400, false, 0}, {250, true, 2}};
    // The rule needs only the two values, so no creature is made. Without a blade, 150 gives 1
    // second and 300 gives 2, while 2400 gives no wait at all.
    for (const Case& c : cases) EXPECT_EQ(AttackNPCState::BotCooldown(c.fireRate, c.melee), c.seconds) << c.fireRate;
}

/// Counts the deaths that the events tell of.
struct DeathWatch {
    int onDead = 0;
    int enemyDead = 0;
    void Dead(Entity*) { ++onDead; }
    void EnemyDead(NPC*) { ++enemyDead; }
};

TEST_F(NpcStatesTest, ADeathMakesTheBodyLootAndGivesTheKillersExperienceOnce) {
    struct Case {
        const char* killer;
        bool byCharacter;
    } cases[] = {{"the character", true}, {"another creature", false}};
    for (const Case& c : cases) {
        Creature zombie = Make<ZombieStateMachine>({0, 0}, "Flesh", 12);
        auto& body = zombie.npc->Owner().AddComponent<NPCEquipment>();
        body.SetNotInterractable(true);
        // Made anew for each killer, so the counts start from zero. OnDead belongs to the
        // creature, which is destroyed while the watch still exists; the global event stays, so it
        // needs the Remove below.
        DeathWatch watch;
        zombie.npc->OnDead.Add(&watch, &DeathWatch::Dead);
        GlobalEvents::onEnemyDead.Add(&watch, &DeathWatch::EnemyDead);
        // Any entity but the character will do as the other killer, so the creature itself serves.
        zombie.npc->LastHittedEntity = c.byCharacter ? static_cast<Entity*>(character) : zombie.npc;
        const int exp = stats->Exp();
        zombie.SetHealth(0);
        // Five steps let the dead state run on; a death handled again on a later step would push
        // the counts above 1.
        Steps(5);
        GlobalEvents::onEnemyDead.Remove(&watch, &DeathWatch::EnemyDead);
        EXPECT_EQ(watch.onDead, 1) << c.killer;
        EXPECT_EQ(watch.enemyDead, 1) << c.killer;
        EXPECT_TRUE(zombie.npc->IsDead);
        EXPECT_FALSE(zombie.npc->isTargeted);
        EXPECT_TRUE(body.IsNPCContainer && body.IsHiddenStash && !body.NotInterractable()) << c.killer;
        EXPECT_TRUE(zombie.animator->GetBool("IsDead"));
        // 12 for the level, and the intelligence bonus of 4 x 5 that every gain of experience carries.
        EXPECT_EQ(stats->Exp() - exp, c.byCharacter ? 32 : 0) << c.killer;
        zombie.npc->Owner().Destroy();
        Frame();
    }
}

TEST_F(NpcStatesTest, AZoneReplacesItsDeadButOnlyRemovesItsBossesAndLeavesStalkers) {
    Creature zombie = Make<ZombieStateMachine>({0, 0});
    NPC& npc = *zombie.npc;
    auto& zone = scene_->CreateObject("Zone").AddComponent<SpawnZone>();
    struct Case {
        const char* name;
        bool zoned, stalker;
        DeadNPCState::ZoneEnd end;
    } cases[] = {{"Zombie", true, false, DeadNPCState::ZoneEnd::respawn},
                 {"SnorkBoss", true, false, DeadNPCState::ZoneEnd::removal},
                 {"FleshSwampBig", true, false, DeadNPCState::ZoneEnd::removal},
                 {"Zombie", true, true, DeadNPCState::ZoneEnd::none},
                 {"Zombie", false, false, DeadNPCState::ZoneEnd::none}};
    // One creature serves for every row, as only the three fields written here change. The first
    // three rows differ in the name alone, so it is the name that marks a boss. A stalker, or a
    // creature without a zone, gets no zone end even under the name that is otherwise replaced.
    for (const Case& c : cases) {
        npc.EntityName = c.name;
        npc.IsStalker = c.stalker;
        npc.spawnZoneConnectedToNPC = c.zoned ? &zone : nullptr;
        EXPECT_EQ(DeadNPCState::ZoneEndOf(npc), c.end) << c.name << (c.stalker ? " stalker" : "");
    }
}

TEST_F(NpcStatesTest, ACreatureThatCameAlreadyDeadIsNotKilledAgain) {
    // A new owner's copy of a body, or a joiner's: the death calls have come, its own health is full.
    Creature zombie = Make<ZombieStateMachine>({0, 0});
    DeathWatch watch;
    GlobalEvents::onEnemyDead.Add(&watch, &DeathWatch::EnemyDead);
    zombie.npc->IsDead = true;
    character->Owner().SetPosition({2, 0});
    zombie.Aim(character);
    // Names the character as the hitter, so that a death handled a second time would give
    // experience and be noticed.
    zombie.npc->LastHittedEntity = character;
    const int exp = stats->Exp();
    const float health = stats->Health()->CurrentValue();
    Steps(100);
    zombie.SetHealth(0);
    Steps(5);
    GlobalEvents::onEnemyDead.Remove(&watch, &DeathWatch::EnemyDead);
    EXPECT_EQ(watch.enemyDead, 0);
    EXPECT_EQ(stats->Exp(), exp);
    EXPECT_EQ(stats->Health()->CurrentValue(), health) << "the dead fought on";
    EXPECT_TRUE(zombie.machine->isDead);
}

TEST_F(NpcStatesTest, TheLivingWalkOverABodyThatTheSearchesStillFind) {
    character->Owner().SetPosition({-15, 8});
    Creature zombie = Make<ZombieStateMachine>({5, 0});
    engine::SceneObject& beast = zombie.npc->Owner();
    // Held in place as a guest's copy is, so that the walker cannot push it aside.
    zombie.npc->rigidbody2D = &beast.AddComponent<engine::Rigidbody>();
    zombie.npc->rigidbody2D->SetType(engine::BodyType::kinematic);
    beast.AddComponent<engine::CircleCollider>().SetRadius(0.45f);
    engine::SceneObject& walker = scene_->CreateObject("Walker");
    auto& feet = walker.AddComponent<engine::Rigidbody>();
    walker.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    // Walks east through the creature's place for two seconds, from well before it.
    const auto walkAcross = [&] {
        walker.SetPosition({2, 0});
        Frame();
        for (int step = 0; step < 2 * 50; ++step) {
            // Set again before each step, because a collision takes speed away. A free walk leads
            // from x = 2 to about x = 8.
            feet.SetVelocity({3, 0});
            Steps(1);
        }
        return walker.Position().x;
    };
    // The circles touch when their centres are 0.45 + 0.4 = 0.85 apart, so the living creature at
    // x = 5 holds the walker at about 4.15.
    EXPECT_LT(walkAcross(), beast.Position().x) << "a living creature let the walker through";
    zombie.SetHealth(0);
    Steps(5);
    ASSERT_TRUE(zombie.npc->IsDead);
    const glm::vec2 body = beast.Position();
    EXPECT_GT(walkAcross(), body.x + 1) << "the body stopped the walker";
    auto world = engine::PhysicsSystem::WorldFor(beast);
    ASSERT_TRUE(world);
    // The walker must not get through at the price of a removed collider, since a search around
    // the body still has to find it.
    const auto found = world->OverlapCircle(body, 0.5f);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const engine::Collider* collider) {
        return &collider->Owner() == &beast;
    })) << "the body's collider is gone from the searches";
}

}  // namespace
}  // namespace greyfen
