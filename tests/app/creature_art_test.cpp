// The creatures' animations as the content ships them: the parameters that the NPC code drives, the corpse's pose
// and the hook that removes a dead human body.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "player/combat/combat_components.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using engine::ParameterKind;

// One animator parameter that a controller has to declare, by its exact name and kind.
struct Parameter {
    std::string name;
    ParameterKind kind;
};

// The list shared by all beasts. A parameter that only one creature needs is checked separately,
// as the crawler's is.
const std::vector<Parameter> kBeastParameters = {
    {"isMove", ParameterKind::boolValue}, {"moveSpeed", ParameterKind::floatValue},
    {"IsDead", ParameterKind::boolValue}, {"Attack", ParameterKind::trigger},
    {"GetStun", ParameterKind::trigger},  {"OutStun", ParameterKind::trigger}};

// What bots, the drowned, the storm boss and the other human NPCs set on the body's animator, which the hands'
// animator follows.
const std::vector<Parameter> kHumanParameters = {{"isMove", ParameterKind::boolValue},
                                                 {"moveSpeed", ParameterKind::floatValue},
                                                 {"IsDead", ParameterKind::boolValue},
                                                 {"IsAiming", ParameterKind::boolValue},
                                                 {"IsRunning", ParameterKind::boolValue},
                                                 {"IsShooting", ParameterKind::boolValue},
                                                 {"IsLimp", ParameterKind::boolValue},
                                                 {"IsZombie", ParameterKind::boolValue},
                                                 {"HasWeapon", ParameterKind::boolValue},
                                                 {"detectorHands", ParameterKind::boolValue},
                                                 {"Attack", ParameterKind::trigger},
                                                 {"GetStun", ParameterKind::trigger},
                                                 {"OutStun", ParameterKind::trigger},
                                                 {"ElementalAttack", ParameterKind::trigger},
                                                 {"handsCountOnWeapon", ParameterKind::intValue},
                                                 {"IdleIndex", ParameterKind::intValue},
                                                 {"RandomIndex", ParameterKind::intValue},
                                                 {"FireRate", ParameterKind::floatValue}};

// Each name is used twice in a path, as the folder and as the controller's file: "hound" gives
// "animations/creatures/hound/hound". A name added here also needs the clips "death" and "dead" in
// its folder, and its controller must pass the same sequence of stun, death and attack.
const std::vector<std::string> kBeasts = {"sump_crawler", "marsh_leech", "bilge_rat", "hound", "boar"};

class CreatureArtTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so the hooks are registered in the shared
    // registry repeatedly. That happens before a test loads its first controller.
    CreatureArtTest() : assets_(GREYFEN_CONTENT_DIR) {
        RegisterCombatStateBehaviours(engine::StateBehaviourRegistry::Shared());  // the hands' state hooks
        engine::RegisterEngineAssets(assets_);
    }

    std::shared_ptr<const engine::AnimatorController> Controller(const std::string& path) {
        return assets_.Get<engine::AnimatorController>(path);
    }
    std::shared_ptr<const engine::AnimationClip> Clip(const std::string& path) {
        return assets_.Get<engine::AnimationClip>(path);
    }

    engine::AssetStore assets_;
};

// Checks that the wanted parameters are there; a controller may declare more. A missing one ends
// this function, because the pointer is read next, but not the calling test, which goes on to the
// next creature.
void ExpectParameters(const engine::AnimatorController& controller, const std::vector<Parameter>& wanted) {
    for (const Parameter& parameter : wanted) {
        const auto* declared = controller.FindParameter(parameter.name);
        ASSERT_NE(declared, nullptr) << controller.path << " lacks " << parameter.name;
        EXPECT_EQ(declared->kind, parameter.kind) << controller.path << ": " << parameter.name;
    }
}

TEST_F(CreatureArtTest, EveryCreatureControllerDeclaresWhatTheNpcCodeSetsWithItsKind) {
    for (const auto& beast : kBeasts) {
        SCOPED_TRACE(beast);
        ExpectParameters(*Controller("animations/creatures/" + beast + "/" + beast), kBeastParameters);
    }
    // The crouch before a leap is the crawler's own, so its controller is checked a second time
    // for this one parameter.
    ExpectParameters(*Controller("animations/creatures/sump_crawler/sump_crawler"),
                     {{"PreparingForJump", ParameterKind::boolValue}});
    ExpectParameters(*Controller("animations/creatures/human/npc"), kHumanParameters);
    ExpectParameters(*Controller("animations/creatures/human/npc_hands"), kHumanParameters);
}

// A death hands over to the lying clip: the corpse must not jump between the two.
TEST_F(CreatureArtTest, EveryCreatureLiesStillInThePoseItsDeathEndsIn) {
    std::vector<std::string> folders = kBeasts;
    folders.push_back("human");
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder);
        const auto death = Clip("animations/creatures/" + folder + "/death");
        const auto dead = Clip("animations/creatures/" + folder + "/dead");
        // A looping death would start over instead of holding its last pose, and the comparison
        // with its end would mean nothing.
        ASSERT_FALSE(death->loop);
        // The bones of the lying clip decide what is compared: each one must have a track in the
        // death clip too, or its pose at the handover would be unknown.
        for (const auto& lying : dead->tracks) {
            const engine::BoneTrack* falling = nullptr;
            for (const auto& track : death->tracks)
                if (track.bone == lying.bone) falling = &track;
            ASSERT_NE(falling, nullptr) << lying.bone;
            // The start of the lying clip is held against the end of the death clip, with a
            // tolerance of 0.01 for values that were rounded when written.
            EXPECT_NEAR(engine::Sample(lying.rotation, 0), engine::Sample(falling->rotation, death->length), 0.01f)
                << lying.bone;
            // The lying clip must also end as it began, so that repeating it does not make the
            // corpse twitch.
            EXPECT_NEAR(engine::Sample(lying.rotation, 0), engine::Sample(lying.rotation, dead->length), 0.01f)
                << lying.bone;
            // Many bones may only rotate, so positions are compared just where the lying clip has
            // a position track.
            if (!lying.position.empty()) {
                const auto end = engine::Sample(falling->position, death->length);
                const auto rest = engine::Sample(lying.position, 0);
                EXPECT_NEAR(rest.x, end.x, 0.01f) << lying.bone;
                EXPECT_NEAR(rest.y, end.y, 0.01f) << lying.bone;
            }
        }
    }
}

TEST_F(CreatureArtTest, AHumanNpcsDeathCallsDieAsItEnds) {
    const auto controller = Controller("animations/creatures/human/npc");
    const int death = controller->FindState("Death");
    // A state that is not found gives a negative index, which must be caught before it is used on
    // the list of states.
    ASSERT_GE(death, 0);
    const auto& clip = *controller->states[death].clip;
    // Exactly one event: with none the read below would be out of range, and with two the death
    // would call more than "Die".
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_EQ(clip.events[0].action, "Die");
    // The event sits at the very end of the clip, so the fall is played in full before the body is
    // removed.
    EXPECT_FLOAT_EQ(clip.events[0].time, clip.length);
}

/// A controller run by an animator, step by step: what the NPC code sets, and the state the body is in after it.
class CreatureAnimatorTest : public testing_support::EngineTest {
protected:
    // The controllers and their clips are all that these tests load, so only those two loaders are
    // registered.
    CreatureAnimatorTest() : assets_(GREYFEN_CONTENT_DIR) {
        RegisterCombatStateBehaviours(engine::StateBehaviourRegistry::Shared());
        engine::AnimationClip::RegisterLoader(assets_);
        engine::AnimatorController::RegisterLoader(assets_);
    }

    // Makes a new object for each call, named after its controller. The frame lets the animator
    // start before the test sets a parameter; the scene keeps the object, so the returned
    // reference stays good for the rest of the test.
    engine::Animator& Run(const std::string& controller) {
        auto& animator = scene_->CreateObject(controller).AddComponent<engine::Animator>();
        animator.SetController(assets_.Get<engine::AnimatorController>(controller));
        Frame();
        return animator;
    }

    engine::AssetStore assets_;
};

// One row of a played sequence: what is set, how many seconds pass, and the state expected then.
// Rows build on each other, as parameters keep their values from one row to the next.
struct Step {
    const char* set;  ///< "name" fires a trigger, "name=1" or "name=0" sets a bool, "" only waits
    double wait;
    const char* state;
};

// Setting and waiting alternate, and the state is read after each wait. For "IsDead=1" the sign is
// at index 6, so the name is "IsDead" and the text after it, "1", gives true; any other text gives
// false. A wrong state is reported without stopping, so the later rows still run. The caller
// passes in how time advances, because that belongs to its fixture.
void Play(engine::Animator& animator, const std::vector<Step>& steps, const std::function<void(double)>& advance) {
    for (const Step& step : steps) {
        const std::string set = step.set;
        if (const auto equals = set.find('='); equals != std::string::npos)
            animator.SetBool(set.substr(0, equals), set.substr(equals + 1) == "1");
        else if (!set.empty())
            animator.SetTrigger(set);
        advance(step.wait);
        EXPECT_EQ(animator.CurrentState(), step.state) << "after " << set << " and " << step.wait << " s";
    }
}

// A stun lasts until it is lifted, and a corpse lies still whatever reaches it, until the NPC is reset.
TEST_F(CreatureAnimatorTest, AStunHoldsUntilOutStunAndACorpseIgnoresEveryTriggerUntilReset) {
    // The stun is held for 1.5 s without ending by itself. After the corpse has been sent GetStun
    // and Attack, the reset must lead to Idle: a GetStun kept from the time of death would show as
    // Stun, which lasts until OutStun. The attack is looked at after 0.1 s, while it runs, and
    // must return to Idle unaided within the next second.
    const std::vector<Step> beast = {{"GetStun", 1.5, "Stun"},  {"OutStun", 0.5, "Idle"}, {"IsDead=1", 2.0, "Dead"},
                                     {"GetStun", 1.0, "Dead"},  {"Attack", 1.0, "Dead"},  {"IsDead=0", 0.5, "Idle"},
                                     {"Attack", 0.1, "Attack"}, {"", 1.0, "Idle"}};
    const auto advance = [this](double seconds) { Advance(seconds); };
    for (const auto& name : kBeasts) {
        SCOPED_TRACE(name);
        Play(Run("animations/creatures/" + name + "/" + name), beast, advance);
    }
    SCOPED_TRACE("human NPC");
    // The human NPC goes through the same sequence with ElementalAttack in place of Attack, which
    // puts it in the state Cast.
    Play(Run("animations/creatures/human/npc"),
         {{"GetStun", 1.5, "Stun"},
          {"OutStun", 0.5, "Idle"},
          {"ElementalAttack", 0.1, "Cast"},
          {"", 1.5, "Idle"},
          {"IsDead=1", 2.0, "Dead"},
          {"GetStun", 1.0, "Dead"},
          {"ElementalAttack", 1.0, "Dead"},
          {"IsDead=0", 0.5, "Idle"}},
         advance);
}

TEST_F(CreatureAnimatorTest, TheCrawlerCrouchesThenLeapsOnAttackAndRisesWhenTheJumpIsCalledOff) {
    auto& crawler = Run("animations/creatures/sump_crawler/sump_crawler");
    // the leap: the crouch ends in the same step as the attack fires
    Play(crawler, {{"PreparingForJump=1", 1.0, "Crouch"}}, [this](double s) { Advance(s); });
    // Both changes are made before a single frame, so one step sees the crouch ended and the
    // attack fired together. The way to Leap has to win over the way back to Idle, which the
    // sequence below takes when no trigger is set.
    crawler.SetBool("PreparingForJump", false);
    crawler.SetTrigger("Attack");
    Frame();
    EXPECT_EQ(crawler.CurrentState(), "Leap");
    // The leap ends by itself; nothing is set between it and Idle.
    Advance(1.0);
    EXPECT_EQ(crawler.CurrentState(), "Idle");
    // a target too near: the crouch ends without a leap
    Play(crawler, {{"PreparingForJump=1", 1.0, "Crouch"}, {"PreparingForJump=0", 0.5, "Idle"}},
         [this](double s) { Advance(s); });
}

TEST_F(CreatureAnimatorTest, TheDrownedReachesWithEmptyHandsAndClawsOnAttack) {
    auto& body = Run("animations/creatures/human/npc");
    auto& hands = Run("animations/creatures/human/npc_hands");
    // The two animators stand alone in this test and nothing copies values from the body to the
    // hands, so the shared parameters are set on both.
    for (auto* animator : {&body, &hands}) animator->SetBool("IsZombie", true);
    Advance(0.5);
    EXPECT_EQ(body.CurrentState(), "ZombieIdle");
    EXPECT_EQ(hands.CurrentState(), "ZombieReach");
    // Walking is set on the body alone; the hands stay in their reaching state until the attack.
    body.SetBool("isMove", true);
    Advance(0.5);
    EXPECT_EQ(body.CurrentState(), "ZombieWalk");
    for (auto* animator : {&body, &hands}) animator->SetTrigger("Attack");
    // Long enough to enter the attack and short enough not to have left it.
    Advance(0.1);
    EXPECT_EQ(body.CurrentState(), "ZombieAttack");
    EXPECT_EQ(hands.CurrentState(), "ZombieSwipe");
    Advance(1.0);
    EXPECT_EQ(hands.CurrentState(), "ZombieReach");
    // an armed drowned holds its weapon instead
    hands.SetInt("handsCountOnWeapon", 2);
    // IsZombie is still true on the hands, so this shows that a weapon held with two hands takes
    // precedence over the empty-handed reach.
    Advance(0.5);
    EXPECT_EQ(hands.CurrentState(), "Rifle");
}

}  // namespace
}  // namespace greyfen
