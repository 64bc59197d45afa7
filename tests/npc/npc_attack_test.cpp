/*
 * Starts NPC attacks by hand and lets simulated time pass to check what each does to health,
 * animator flags and recorded hits. Creatures are built with their state machine off, so
 * StartAttackRoutine or JumpAttack is called directly and Advance plays the attack out. Melee
 * attacks and leaps are judged by the fixture character's health and stun, shots by the hit list
 * of a separate target. Since the attacks run over time, the checks stand between advances whose
 * lengths bracket each phase. One snork test turns the machine back on to time its own first leap.
 */
#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/items/weapon.h"
#include "npc/bots/bot_attack.h"
#include "npc/bots/npc_bot.h"
#include "npc/npc_fixture.h"
#include "player/stun/human_stunned_component.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>

namespace greyfen {
namespace {

using testing_support::NpcTest;

/// Counts the animator's triggers.
struct Triggers {
    int attack = 0;
    // Bound to the animator's OnTriggerSet event, which passes the trigger's name; names other
    // than Attack are ignored.
    void Set(std::string_view name) {
        if (name == "Attack") ++attack;
    }
};

class NpcAttackTest : public NpcTest {
protected:
    // Runs anew for each test, as gtest builds a fresh fixture, so no stun carries over from one
    // test to the next.
    NpcAttackTest() { stun = &character->Owner().AddComponent<HumanStunnedComponent>(); }
    float CharacterHealth() const { return stats->Health()->CurrentValue(); }

    HumanStunnedComponent* stun = nullptr;
};

TEST_F(NpcAttackTest, AMeleeHitStrikesACharacterOrAnNPCAndNothingElse) {
    Creature biter = Make<ZombieStateMachine>({0, 0});
    // With both machines off, only the calls below start an attack, which keeps the hit counts
    // exact.
    biter.machine->SetEnabled(false);
    biter.attack->Stats->Damage = 15;
    Creature victim = Make<ZombieStateMachine, NPCAttack, testing_support::HitCounter>({1, 0}, "Flesh");
    victim.machine->SetEnabled(false);
    // A reference to the victim's own list, so it grows from case to case. That is why npcHits
    // holds running totals: 0, then 1, and still 1 after the attack on nobody.
    auto& hits = static_cast<testing_support::HitCounter*>(victim.npc)->hits;
    Triggers triggers;
    biter.animator->OnTriggerSet.Add(&triggers, &Triggers::Set);
    struct Case {
        const char* what;
        Entity* entity;
        bool characterHit;
        std::size_t npcHits;
    } cases[] = {
        {"the character", character, true, 0}, {"an NPC", victim.npc, false, 1}, {"nobody", nullptr, false, 1}};
    for (const Case& c : cases) {
        // Read again in each case, because the first case has already lowered the character's
        // health.
        const float before = CharacterHealth();
        biter.attack->StartAttackRoutine(c.entity);
        EXPECT_FALSE(biter.attack->IsAttacking()) << c.what << ": the hit clears the marker at once";
        EXPECT_EQ(CharacterHealth() < before, c.characterHit) << c.what;
        EXPECT_EQ(hits.size(), c.npcHits) << c.what;
        Advance(0.2);
    }
    EXPECT_EQ(hits.front(), 15);
    // The attack on nobody sets the trigger too: the animation does not depend on having a target,
    // only the damage does.
    EXPECT_EQ(triggers.attack, 3);
    // The listener is a local of this function, while the animator lives on in the scene; left
    // bound, the event would keep a dangling pointer.
    biter.animator->OnTriggerSet.Remove(&triggers, &Triggers::Set);
}

class SnorkTest : public NpcAttackTest {
protected:
    Creature Snork(glm::vec2 at) {
        Creature snork = Make<SnorkStateMachine, SnorkAttack, Beast>(at, "Snork");
        snork.machine->SetEnabled(false);  // the test leaps by hand
        // The cast relies on the SnorkAttack named in Make above, so the two must change together.
        // Each call overwrites jumper, which thus belongs to the snork made last.
        jumper = static_cast<SnorkAttack*>(snork.attack);
        jumper->Stats->Damage = 10;
        snork.Aim(character);
        return snork;
    }
    SnorkAttack* jumper = nullptr;
};

TEST_F(SnorkTest, ALeapLandsBeyondItsTargetBitesAndStunsTheCharacter) {
    character->Owner().SetPosition({10, 0});
    Creature snork = Snork({0, 0});
    const float health = CharacterHealth();
    jumper->JumpAttack({10, 0, 0});
    EXPECT_TRUE(jumper->IsJumping);
    EXPECT_TRUE(snork.animator->GetBool("PreparingForJump"));
    // The two advances bracket the leap: after 0.9 s the snork is still at its start, and 0.75 s
    // later the flight is over.
    Advance(0.9);
    EXPECT_LT(glm::distance(snork.Position(), glm::vec2(0, 0)), 0.05f) << "it crouches first";
    Advance(0.75);
    EXPECT_FALSE(jumper->IsJumping);
    // The target stands at 10 and the landing is at 14, four units past it, so the flight crosses
    // the character and can bite on the way.
    EXPECT_NEAR(snork.Position().x, 14, 0.05f);
    EXPECT_LT(CharacterHealth(), health);
    EXPECT_TRUE(stun->IsStunned());
}

TEST_F(SnorkTest, ALeapAtANearTargetOrByADyingSnorkEndsInTheCrouch) {
    struct Case {
        const char* what;
        float targetX;
        bool killed;
    } cases[] = {{"a target 8 away", 8, false}, {"a snork killed while crouching", 10, true}};
    for (const Case& c : cases) {
        character->Owner().SetPosition({c.targetX, 0});
        Creature snork = Snork({0, 0});
        const float health = CharacterHealth();
        jumper->JumpAttack({c.targetX, 0, 0});
        // Half a second falls inside the crouch, which lasts beyond 0.9 s, so the second snork
        // dies before it leaves the ground.
        Advance(0.5);
        if (c.killed) snork.SetHealth(0);
        // Two seconds in all, longer than the 1.65 s in which a full leap ends, so a leap that did
        // take place would show in the position.
        Advance(1.5);
        EXPECT_LT(glm::distance(snork.Position(), glm::vec2(0, 0)), 0.05f) << c.what;
        EXPECT_FALSE(jumper->IsJumping) << c.what;
        EXPECT_FALSE(snork.animator->GetBool("PreparingForJump")) << c.what;
        EXPECT_EQ(CharacterHealth(), health) << c.what;
        EXPECT_FALSE(stun->IsStunned()) << c.what;
        // The next case puts a new snork on the same spot, so this one is removed and a frame run
        // first.
        snork.npc->Owner().Destroy();
        Frame();
    }
}

TEST_F(SnorkTest, TheSnorksMachineLeapsAtAFarTargetOnceItsFirstFiveSecondsHavePassed) {
    character->Owner().SetPosition({12, 0});
    Creature snork = Snork({0, 0});
    // The target at 12 has to lie within the attack distance and still be far enough for a leap,
    // which a target at 8 is not.
    snork.npc->npcStats->AttackDistance = 15;
    snork.npc->agent->SetEnabled(false);  // it follows on the spot, so the target stays beyond the jump distance
    snork.machine->SetEnabled(true);
    int firstJump = -1;
    // Stops at the first step that finds a jump. If none comes within 400 steps, firstJump stays
    // -1 and the check below fails.
    for (int step = 1; step <= 400 && firstJump < 0; ++step) {
        Steps(1);
        if (jumper->IsJumping) firstJump = step;
    }
    // A step is 0.02 s, so five seconds make 250 steps; 247 to 253 pass.
    EXPECT_NEAR(firstJump, 250, 3) << "the first leap comes five seconds of steps after the state is entered";
}

/// A bot with an automatic rifle in the hands and a target three units away.
class BotTest : public NpcAttackTest {
protected:
    // The NPCBot is added after Make, so the attack is linked to it by hand. Arm comes last
    // because it uses both the bot and the creature's stat block.
    BotTest() {
        made = Make<BotStateMachine, BotAttack>({0, 0}, "Bandit");
        made.machine->SetEnabled(false);
        bot = &made.npc->Owner().AddComponent<NPCBot>();
        attack = static_cast<BotAttack*>(made.attack);
        attack->bot = bot;
        Frame();
        target = Target();
        rifle = content.Copy<Weapon>("items/rifle.json");
        Arm(rifle);
    }
    // The local made hides the member of the same name, so building a target leaves the bot's own
    // creature alone.
    Creature Target() {
        Creature made = Make<ZombieStateMachine, NPCAttack, testing_support::HitCounter>({3, 0}, "Flesh");
        made.machine->SetEnabled(false);
        return made;
    }
    // Counts for the current target only: when a test assigns a new one, the count starts again
    // from zero.
    std::size_t Hits() const { return static_cast<testing_support::HitCounter*>(target.npc)->hits.size(); }
    // The setters take no arguments, so the weapon and the stat block must be in place before they
    // run. The accuracy is written last, so that no setter can change it afterwards.
    void Arm(std::shared_ptr<Weapon> weapon) {
        bot->CurrentWeapon = std::move(weapon);
        bot->npcStats = made.npc->npcStats;
        bot->SetNPCDamage();
        bot->SetFireType();
        bot->CurrentAccuracy = 100;  // every roll hits
    }

    Creature made, target;
    NPCBot* bot = nullptr;
    BotAttack* attack = nullptr;
    std::shared_ptr<Weapon> rifle;
};

TEST_F(BotTest, AnAutomaticWeaponFiresABurstOfThreeAndStopsShootingAtOnceAfterAFastOne) {
    attack->StartAttackRoutine(target.npc);
    EXPECT_TRUE(made.animator->GetBool("IsShooting"));
    // The first shot falls within StartAttackRoutine itself, before any time has passed.
    EXPECT_EQ(Hits(), 1u);
    Advance(0.15);
    EXPECT_EQ(Hits(), 2u);
    Advance(0.2);
    EXPECT_EQ(Hits(), 3u);
    EXPECT_EQ(static_cast<testing_support::HitCounter*>(target.npc)->hits.back(), 20);
    EXPECT_FALSE(made.animator->GetBool("IsShooting"));
    EXPECT_FALSE(attack->IsAttacking());
}

TEST_F(BotTest, ANewAttackLeavesTheRunningBurstToFireItsLastShots) {
    attack->StartAttackRoutine(target.npc);
    Advance(0.15);
    ASSERT_EQ(Hits(), 2u);
    attack->StartAttackRoutine(target.npc);
    Advance(0.5);
    // Two shots before the second call, one left over from the first burst and three from the
    // second make six; a cancelled first burst would give five.
    EXPECT_EQ(Hits(), 6u) << "both bursts fire all three shots";
}

TEST_F(BotTest, TheSpecialAttackThrowsAGrenadeWhereTheTargetStoodAndNoneOnceTheBotIsDead) {
    // The template names its components as text, so their types must be registered, and the store
    // that holds it bound, before the attack loads it.
    RegisterAllComponents();
    engine_.ProjectContext().Bind(content.store);
    content.Write("templates/grenade.json", R"({"name": "Grenade",
        "components": [{"type": "Grenade", "area": "Area#AreaAttack"}],
        "children": [{"name": "Area", "active": false, "components": [
            {"type": "AreaAttack", "collider": "Area#CircleCollider", "damage": 30},
            {"type": "CircleCollider", "radius": 1, "isTrigger": true}]}]})");
    attack->specialAttackPrefab = "templates/grenade.json";
    // A chance of 100 makes the throw certain, so the test does not hang on a roll.
    attack->specialAttackChance = 100;
    engine::SceneObject& struck = target.npc->Owner();
    // The blast finds its victims through a trigger circle, so the target needs a body and a
    // collider to be struck.
    struck.AddComponent<engine::Rigidbody>().SetType(engine::BodyType::kinematic);
    struck.AddComponent<engine::CircleCollider>().SetRadius(0.25f);

    attack->StartAttackRoutine(target.npc);
    EXPECT_FALSE(made.animator->GetBool("IsShooting")) << "a throw is no burst";
    Advance(0.4);
    EXPECT_EQ(scene_->Find("Grenade"), nullptr) << "the pin comes first, half a second";
    Advance(0.2);
    // The Ref turns empty once the object is destroyed, which the check after the explosion relies
    // on.
    engine::Ref<engine::SceneObject> grenade = scene_->Find("Grenade");
    ASSERT_TRUE(grenade);
    EXPECT_FALSE(attack->IsAttacking());
    EXPECT_LT(grenade->Position().x, 1.0f) << "it leaves from the bot";
    struck.SetPosition({3, 0.5f});  // the target steps aside, still within the blast
    Advance(0.8);
    EXPECT_LT(glm::distance(grenade->Position(), glm::vec2(3, 0)), 0.05f) << "it lands where the target stood";
    Advance(1.2);
    ASSERT_EQ(Hits(), 1u);
    EXPECT_EQ(static_cast<testing_support::HitCounter*>(target.npc)->hits.back(), 30);
    Advance(1.5);
    EXPECT_FALSE(grenade) << "the grenade goes after its explosion";

    attack->StartAttackRoutine(target.npc);
    // Death at 0.2 s falls within the half second before the throw. The first grenade is already
    // gone, so Find could only return a new one.
    Advance(0.2);
    made.SetHealth(0);
    Advance(1);
    EXPECT_EQ(scene_->Find("Grenade"), nullptr) << "a dead bot throws nothing";
    EXPECT_FALSE(attack->IsAttacking());
}

TEST_F(BotTest, ASlowWeaponKeepsShootingHalfASecondAfterItsBurst) {
    // The bot holds this same weapon object, so the change reaches it without another Arm.
    rifle->FireRate = 100;
    attack->StartAttackRoutine(target.npc);
    Advance(0.5);
    EXPECT_TRUE(made.animator->GetBool("IsShooting"));
    Advance(0.4);
    EXPECT_FALSE(made.animator->GetBool("IsShooting"));
}

TEST_F(BotTest, ABurstEndsWhenItsTargetGoesOrTheBotDies) {
    struct Case {
        const char* what;
        bool killBot;
    } cases[] = {{"the target removed", false}, {"the bot killed", true}};
    for (const Case& c : cases) {
        attack->StartAttackRoutine(target.npc);
        // Between the first shot, fired at once, and the second, so each case breaks into a
        // running burst.
        Advance(0.05);
        if (c.killBot)
            made.SetHealth(0);
        else
            target.npc->Owner().Destroy();
        Advance(0.5);
        EXPECT_FALSE(made.animator->GetBool("IsShooting")) << c.what;
        EXPECT_FALSE(attack->IsAttacking()) << c.what;
        // Only asked when the bot died: in the other case the target that holds the list has been
        // destroyed.
        if (c.killBot) {
            EXPECT_EQ(Hits(), 1u) << "shots after the bot's death";
        }
        made.SetHealth(100);
        target = Target();
    }
}

TEST_F(BotTest, ABotsFightingValuesFollowItsWeapon) {
    // Of the count 5 passed in, only the melee weapon makes use; an automatic fires 3 and the
    // others 1.
    struct Shots {
        WeaponType type;
        int shots;
    } shots[] = {{WeaponType::Pistol, 1},
                 {WeaponType::Shotgun, 1},
                 {WeaponType::Automatic, 3},
                 {WeaponType::Sniper, 1},
                 {WeaponType::Melee, 5}};
    for (const Shots& s : shots) EXPECT_EQ(NPCBot::ShotsOf(static_cast<int>(s.type), 5), s.shots);

    // With the arguments 10, 2 and 20, a rifle reaches 2 + 10 * 3.24 = 34.4 by day and 27.2 by
    // night. A knife reaches half of 27.2, that is 13.6, at either time, and only its sight
    // differs.
    struct Reach {
        const char* when;
        bool melee, night;
        float attack, see;
    } reaches[] = {
        {"a rifle by day", false, false, 2 + 10 * 1.8f * 1.8f, (2 + 10 * 1.8f * 1.8f) / 1.5f + 20},
        {"a rifle by night", false, true, 2 + 10 * 1.8f * 1.4f, (2 + 10 * 1.8f * 1.4f) * 0.5f + 20},
        {"a knife by day", true, false, (2 + 10 * 1.8f * 1.4f) * 0.5f, 21},
        {"a knife by night", true, true, (2 + 10 * 1.8f * 1.4f) * 0.5f, 23},
    };
    for (const Reach& r : reaches) {
        const NPCBot::Reach got = NPCBot::ReachOf(10, 2, 20, r.melee, r.night);
        EXPECT_FLOAT_EQ(got.attackDistance, r.attack) << r.when;
        EXPECT_FLOAT_EQ(got.seeDistance, r.see) << r.when;
    }

    // Arm left CurrentAccuracy at 100, so 56 shows that night takes 0.8 of Accuracy, 70, and not
    // of the current value, which would give 80.
    bot->Accuracy = 70;
    bot->SetAccuracyNightCoeficient();
    EXPECT_FLOAT_EQ(bot->CurrentAccuracy, 56);
    bot->SetAccuracyDayCoeficient();
    EXPECT_FLOAT_EQ(bot->CurrentAccuracy, 70);
}

}  // namespace
}  // namespace greyfen
