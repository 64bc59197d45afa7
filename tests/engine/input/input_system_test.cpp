/*
 * Injects finger, key, text, wheel and window events into InputSystem and checks what can be seen
 * once a frame has run. Events wait until Frame takes them in. Lists and flags such as pressed
 * keys then last for that one frame, while held keys and fingers that are down stay until they are
 * released. The last test checks ScreenScale by itself, without an engine.
 */
#include "engine/input/input_system.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using engine::FingerEvent;
using engine::WindowChange;

class InputSystemTest : public testing_support::EngineTest {
protected:
    InputSystemTest() : input_(engine_.AddSystem<engine::InputSystem>(engine_)) {}
    engine::InputSystem& input_;
};

TEST_F(InputSystemTest, FingersArriveInOrderInWindowPixelsAndCanvasUnits) {
    input_.SetWindowSize({1280, 720});
    input_.InjectFingerDown(3, {640, 720});
    input_.InjectFingerDown(4, {0, 0});
    input_.InjectFingerMove(3, {650, 700});
    input_.InjectFingerUp(4);
    input_.InjectFingerUp(9, {1, 1});  // never down: ignored
    Frame();

    const auto& events = input_.FrameFingerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, FingerEvent::Kind::down);
    // The window is 1280 by 720 and the canvas 1920 by 1080, so x is 640 * 1.5 = 960. Canvas y
    // grows upwards, which puts the window's bottom edge at 0 and its top edge at 1080.
    EXPECT_EQ(events[0].finger.canvasPosition, glm::vec2(960, 0));
    EXPECT_EQ(events[1].finger.canvasPosition, glm::vec2(0, 1080));
    EXPECT_EQ(events[2].kind, FingerEvent::Kind::move);
    EXPECT_EQ(events[2].finger.position, glm::vec2(650, 700));
    EXPECT_EQ(events[3].kind, FingerEvent::Kind::up);
    EXPECT_EQ(events[3].finger.id, 4);
    // Finger 4 was lifted and is gone, while finger 3 remains because no up event came for it.
    ASSERT_EQ(input_.Fingers().size(), 1u);
    EXPECT_TRUE(input_.FindFinger(3)->down);

    Frame();
    EXPECT_TRUE(input_.FrameFingerEvents().empty());
}

TEST_F(InputSystemTest, TheMouseIsAFingerThatHoversBetweenPresses) {
    input_.InjectFingerMove(engine::kMouseFinger, {10, 10});
    input_.InjectFingerMove(7, {10, 10});  // a touch that is not down does not exist
    Frame();
    ASSERT_EQ(input_.FrameFingerEvents().size(), 1u);
    EXPECT_FALSE(input_.FrameFingerEvents()[0].finger.down);

    input_.InjectFingerDown(engine::kMouseFinger, {20, 20});
    input_.InjectFingerUp(engine::kMouseFinger, {30, 30});
    Frame();
    // A press and release within one frame both arrive. Unlike a touch, the mouse is still there
    // afterwards, no longer down and at its last position.
    ASSERT_EQ(input_.FrameFingerEvents().size(), 2u);
    ASSERT_NE(input_.FindFinger(engine::kMouseFinger), nullptr);
    EXPECT_FALSE(input_.FindFinger(engine::kMouseFinger)->down);
    EXPECT_EQ(input_.FindFinger(engine::kMouseFinger)->position, glm::vec2(30, 30));
}

TEST_F(InputSystemTest, KeysAreHeldPressedAndReleasedByNameWithoutRegardToCase) {
    input_.InjectKey("Left Shift", true);
    input_.InjectKey("w", true);
    Frame();
    EXPECT_TRUE(input_.KeyPressed("left shift"));
    EXPECT_TRUE(input_.KeyHeld("W"));
    // Names are reported in lower case, whatever case they were injected with.
    EXPECT_EQ(input_.FramePressedKeys(), (std::vector<std::string>{"left shift", "w"}));

    input_.InjectKey("W", false);
    input_.InjectText("Ж1");
    input_.InjectWheel(-2);
    Frame();
    // Pressed is true only in the frame where the key went down. Held stays true until the
    // release.
    EXPECT_FALSE(input_.KeyPressed("Left Shift"));
    EXPECT_TRUE(input_.KeyHeld("Left Shift"));
    EXPECT_TRUE(input_.KeyReleased("W"));
    EXPECT_FALSE(input_.KeyHeld("W"));
    EXPECT_EQ(input_.FrameText(), "Ж1");
    // The mouse wheel comes out through the same value as a pinch.
    EXPECT_FLOAT_EQ(input_.PinchDelta(), -2);
}

TEST_F(InputSystemTest, WindowEventsQuitPauseAndResume) {
    input_.InjectWindow(WindowChange::focusLost);
    Frame();
    EXPECT_FALSE(engine_.Paused());

    input_.InjectWindow(WindowChange::minimised);
    Frame();
    EXPECT_TRUE(engine_.Paused());
    input_.InjectWindow(WindowChange::restored);
    Frame();
    EXPECT_FALSE(engine_.Paused());

    // A pause that the game made itself outlasts a restore.
    engine_.SetPaused(true);
    // Both changes fall in one frame. Restoring may only lift a pause that minimising caused, so
    // the one set by hand must remain.
    input_.InjectWindow(WindowChange::minimised);
    input_.InjectWindow(WindowChange::restored);
    Frame();
    EXPECT_TRUE(engine_.Paused());
    engine_.SetPaused(false);

    input_.InjectWindow(WindowChange::resized, {800, 600});
    Frame();
    EXPECT_EQ(input_.WindowSize(), glm::ivec2(800, 600));
    EXPECT_FALSE(engine_.QuitRequested());
    input_.InjectWindow(WindowChange::close);
    Frame();
    EXPECT_TRUE(engine_.QuitRequested());
}

TEST_F(InputSystemTest, TerminateSignalQuitsAtTheNextFrame) {
    // The raise returns after the handler has run, so the signal is already noted here, but the
    // quit request appears only with the next frame. InputSystem must exist by then, or the
    // default action would end the process.
    std::raise(SIGTERM);
    EXPECT_FALSE(engine_.QuitRequested());
    Frame();
    EXPECT_TRUE(engine_.QuitRequested());
}

TEST(ScreenScale, TheReferenceCanvasFitsAndTheOtherSideGrows) {
    struct Case {
        glm::vec2 window;
        glm::vec2 canvas;
    };
    // The scale is the smaller of width / 1920 and height / 1080. For 3440 by 1440 that is 1440 /
    // 1080 = 4/3, so the canvas is 1080 high and 3440 / (4/3) = 2580 wide. For 1600 by 1200 the
    // width decides, and the height grows to 1440.
    for (const Case& c :
         {Case{{1920, 1080}, {1920, 1080}}, Case{{1280, 720}, {1920, 1080}}, Case{{1600, 1200}, {1920, 1440}},
          Case{{2560, 1080}, {2560, 1080}}, Case{{3440, 1440}, {2580, 1080}}}) {
        engine::ScreenScale scale{c.window};
        EXPECT_EQ(scale.CanvasSize(), c.canvas) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(scale.ToWindow(scale.ToCanvas({100, 50})), glm::vec2(100, 50));
        // The lower left corner of the window is the canvas origin at every size.
        EXPECT_EQ(scale.ToCanvas({0, c.window.y}), glm::vec2(0, 0));
    }
}

}  // namespace
