/*
 * Drives the local character's movement machine through the move vector of InputHandler and reads
 * the result from the body's velocity and the animator's parameters. The vector is static and
 * stays set after a push, so the state carries over from one step of a test to the next and the
 * fixture clears it at the end. The run button tests build on the same character, since a run
 * needs a pushed stick and changes the same move speed.
 */
#include "player/movement/character_state_machine.h"

#include "engine/animation/animator.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"
#include "player/movement/character_run_button.h"
#include "player/movement/character_state.h"
#include "player/movement/input_handler.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace greyfen {
namespace {

/// The local character with a body, an animator and its movement machine, standing still.
class CharacterMovementTest : public testing_support::StatsCharacterTest {
protected:
    // The body and the animator are handed to the character before the machine is added and
    // started by the frame.
    CharacterMovementTest() {
        character->PlayerStats = stats;
        auto& object = character->Owner();
        body = &object.AddComponent<engine::Rigidbody>();
        animator = &object.AddComponent<engine::Animator>();
        character->rigidbody2D = body;
        character->animator = animator;
        machine = &object.AddComponent<CharacterStateMachine>();
        Frame();
    }
    // The move vector outlives the fixture; without this reset the next test would begin with the
    // stick still pushed.
    ~CharacterMovementTest() override { InputHandler::SetMoveVector({0, 0}); }

    /// Pushes the stick and runs a few physics steps.
    void Push(glm::vec2 direction) {
        InputHandler::SetMoveVector(direction);
        Advance(0.1);
    }
    float Speed() const { return stats->MoveSpeed()->Value(); }

    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    CharacterStateMachine* machine = nullptr;
};

// The rows run in order on one machine, each starting from the state the row before it left. That
// is why the push of 0.005 appears twice with different results: it neither starts a standing
// character nor stops a moving one. In the last row the squares add up to about 1.0000002, so a
// strict limit of 1 would refuse a full push.
TEST_F(CharacterMovementTest, TheLengthOfTheMoveVectorChoosesTheStateAndOutOfBandLengthsKeepIt) {
    struct Case {
        glm::vec2 push;
        bool moving;
    };
    const Case cases[] = {
        {{0.005f, 0}, false},                       // too short to start
        {{0.5f, 0}, true},    {{0.005f, 0}, true},  // too short to stop
        {{1, 1}, true},                             // longer than a full push: kept
        {{0, 0}, false},      {{0, 1}, true},
        {{0, 0}, false},      {{0.999998093f, -0.00199999893f}, true},  // a full push whose length rounds above 1
    };
    for (const Case& test : cases) {
        Push(test.push);
        EXPECT_EQ(machine->CurrentState() == machine->Move(), test.moving) << test.push.x << ", " << test.push.y;
        EXPECT_EQ(animator->GetBool("isMove"), test.moving);
    }
    EXPECT_FLOAT_EQ(body->Velocity().y, Speed());
    Push({0, 0});
    EXPECT_EQ(body->Velocity(), glm::vec2(0, 0));
}

TEST_F(CharacterMovementTest, WalkingBackwardsWithAWeaponIsSlowerByItsCoefficient) {
    auto pistol = std::make_shared<AdditiveWeapon>();
    pistol->backwardWalkingCoefficient = 0.25f;
    struct Case {
        bool armed;
        bool forward;
        float factor;
    };
    // The stick stays down between the cases, so the machine has to take up a changed weapon or
    // facing while already moving, not just on starting to move.
    for (const Case& test : {Case{true, false, 0.5f}, Case{true, true, 1}, Case{false, false, 1}}) {
        tool->SetItem(test.armed ? pistol : nullptr);
        animator->SetBool("Forward", test.forward);
        Push({0, -1});  // straight down: the facing does not change
        EXPECT_NEAR(body->Velocity().y, -Speed() * test.factor, 1e-4);
        // The animation slows by the same factor as the body. With a Speed of 5, the armed
        // backward case gives a velocity of -2.5 and a moveSpeed of 0.5.
        EXPECT_NEAR(animator->GetFloat("moveSpeed"), Speed() * 0.2f * test.factor, 1e-4);
    }
}

TEST_F(CharacterMovementTest, AnOverloadedOrDeadCharacterIsHeldStill) {
    inventory->IsOverweight = true;
    Push({1, 0});
    EXPECT_EQ(body->Velocity(), glm::vec2(0, 0));
    EXPECT_FALSE(animator->GetBool("isMove"));
    inventory->IsOverweight = false;
    stats->IsDead = true;
    // Lets go of the stick first, so that the dead character, like the overloaded one, is tested
    // with a fresh push from standing.
    Push({0, 0});
    Push({1, 0});
    EXPECT_EQ(body->Velocity(), glm::vec2(0, 0));
    stats->IsDead = false;
}

TEST_F(CharacterMovementTest, TwoArrowKeysMakeAFullDiagonalPush) {
    auto& input = engine_.AddSystem<engine::InputSystem>(engine_);
    input.InjectKey("W", true);
    input.InjectKey("Right", true);
    // Called by hand to take in the injected keys, as no frame runs in this test.
    input.Input();
    const glm::vec2 axes = InputHandler::KeyboardAxes(input);
    // Two keys unscaled would give (1, 1), of length 1.41, which the machine treats as out of
    // band. Scaled to length 1, each axis is about 0.71.
    EXPECT_NEAR(glm::length(axes), 1, 1e-6);
    EXPECT_GT(axes.x, 0);
    EXPECT_GT(axes.y, 0);
}

class RunButtonTest : public CharacterMovementTest {
protected:
    // Sets the attributes on the shared stats before Init and makes a new button object on each
    // call, so a later call also changes the stats that an earlier button was given.
    CharacterRunButton& MakeButton(float strength, float vitality) {
        stats->strength->SetBaseValue(strength);
        stats->vitality->SetBaseValue(vitality);
        auto& button = scene_->CreateObject("Run").AddComponent<CharacterRunButton>();
        button.Init(stats);
        return button;
    }
};

TEST_F(RunButtonTest, StrengthAndVitalityLowerTheCostOfRunningToNoLessThanTwo) {
    // Attributes of 10 and 10 reach the floor of 2. The 15 for 5 and 5 is the cost per second that
    // the next test counts with.
    EXPECT_FLOAT_EQ(MakeButton(10, 10).StaminaConsumption(), 2);
    EXPECT_FLOAT_EQ(MakeButton(5, 5).StaminaConsumption(), 15);
}

TEST_F(RunButtonTest, ARunCostsStaminaUntilReleasedOrTiredAndNeedsAPushedStick) {
    CharacterRunButton& button = MakeButton(5, 5);
    stats->stamina->SetCurrentValue(stats->stamina->maxValue().Value());
    const float speed = Speed();
    button.PressDown();
    EXPECT_FALSE(button.IsRunning());  // standing still

    Push({1, 0});
    // Read after the push, so that the cost measured below is the run's alone.
    const float full = stats->stamina->CurrentValue();
    button.PressDown();
    EXPECT_TRUE(button.IsRunning());
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(Speed(), speed + 5);
    // Pressing takes a tenth of the 15 at once, before any time passes.
    EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), full - 1.5f);
    Advance(1);
    // The tolerance of 2 leaves room for one charge of 1.5 more or less within the second.
    EXPECT_NEAR(stats->stamina->CurrentValue(), full - 1.5f - 15, 2);
    button.PressUp();
    EXPECT_FALSE(button.IsRunning());
    // The extra 5 has to come off in full, or the speed would grow with each run.
    EXPECT_FLOAT_EQ(Speed(), speed);

    stats->stamina->SetCurrentValue(16);
    button.PressDown();
    // The press leaves 14.5 of the 16, which lasts about a second at 15 a second. The button is
    // never released here, so the run ends by tiredness alone.
    Advance(2);
    EXPECT_FALSE(button.IsRunning());  // tired
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(Speed(), speed);
}

}  // namespace
}  // namespace greyfen
