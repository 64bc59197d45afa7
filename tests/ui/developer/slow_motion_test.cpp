/*
 * Drives the slow-motion component by injected keys and by direct calls, and reads the outcome
 * from the engine's time scale. Each key change is followed by a frame, in which the component can
 * see it. The component is also published through a static instance, so the tests check who holds
 * that place after a second copy, after destruction and with the developer switch off.
 */
#include "ui/developer/slow_motion.h"

#include "engine/input/input_system.h"
#include "support/engine_fixture.h"
#include "ui/developer/developer_mode.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class SlowMotionTest : public testing_support::EngineTest {
protected:
    SlowMotionTest() : input_(engine_.AddSystem<engine::InputSystem>(engine_)) { DeveloperMode::Set(true); }
    // The developer switch is set through a static call and would outlast this fixture, so it is
    // put back for the tests that follow.
    ~SlowMotionTest() override {
        DeveloperMode::Set(false);
        engine_.GetTime().timeScale = 1;
    }

    SlowMotion& Make() {
        auto& slow = scene_->CreateObject("SlowMotion").AddComponent<SlowMotion>();
        Frame();
        return slow;
    }
    // A frame per change keeps a press and its release apart; injected together, they could fall
    // within one frame.
    void Key(const char* name, bool down) {
        input_.InjectKey(name, down);
        Frame();
    }
    float Scale() { return engine_.GetTime().timeScale; }

    engine::InputSystem& input_;
};

TEST_F(SlowMotionTest, CtrlSSlowsAndLettingAGoRestores) {
    Make();
    Key("S", true);  // without Ctrl, a key of play
    Key("S", false);
    EXPECT_EQ(Scale(), 1);
    Key("Left Ctrl", true);
    Key("S", true);
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    Key("S", false);
    Key("A", true);
    EXPECT_FLOAT_EQ(Scale(), 0.1f);  // restored on the release, not the press
    Key("A", false);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(SlowMotionTest, ToggleRestoresWhateverChangedTheScale) {
    auto& slow = Make();
    slow.ToggleSlowMotion();
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    slow.ToggleSlowMotion();
    EXPECT_EQ(Scale(), 1);
    // 0.5 is neither normal nor slowed. The toggle goes to 1 rather than 0.1, so it judges by the
    // current scale and not by its own last action, which had ended the slow motion.
    engine_.GetTime().timeScale = 0.5f;  // changed elsewhere
    slow.ToggleSlowMotion();
    EXPECT_EQ(Scale(), 1);
}

TEST_F(SlowMotionTest, ASecondCopyGoesAndTheFirstStaysPublished) {
    auto& first = Make();
    // Held as a Ref because the component is expected to go during the next frame; the Ref then
    // tests false, where a plain reference would dangle.
    engine::Ref<SlowMotion> second = &scene_->CreateObject("Second").AddComponent<SlowMotion>();
    Frame();
    EXPECT_EQ(SlowMotion::Instance(), &first);
    EXPECT_FALSE(second);
}

TEST_F(SlowMotionTest, LeavingTheSceneDoesNotLeaveTheGameSlowed) {
    auto& slow = Make();
    slow.StartSlowMotion();
    slow.Owner().Destroy();
    Frame();
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(SlowMotion::Instance(), nullptr);
}

TEST_F(SlowMotionTest, WithTheSwitchOffNothingSlows) {
    // Must come before Make(), so that the component starts with the switch already off and does
    // not publish itself.
    DeveloperMode::Set(false);
    auto& slow = Make();
    Key("Left Ctrl", true);
    Key("S", true);
    slow.StartSlowMotion();
    slow.ToggleSlowMotion();
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(SlowMotion::Instance(), nullptr);
}

}  // namespace
}  // namespace greyfen
