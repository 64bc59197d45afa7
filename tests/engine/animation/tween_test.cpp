/*
 * Checks easing curves directly and tweens through a running engine, comparing object state,
 * callback counts and log order with timelines worked out by hand. Each fixture test creates
 * tweens on scene objects, lets time pass with Advance or Frame, and asserts between those steps.
 * Callbacks capture test locals by reference, so the locals have to outlive the last update that
 * touches them. Values in mid-flight are compared with a tolerance, since a frame need not fall on
 * the exact moment, while end values are compared exactly.
 */
#include "engine/animation/tween_system.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopKind;
using engine::TweenSystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Listed by hand, so a new ease is not covered by the endpoint test until it is added here as
// well.
constexpr Ease kAllEases[] = {Ease::linear,  Ease::quadIn,    Ease::quadOut,    Ease::quadInOut,
                              Ease::cubicIn, Ease::cubicOut,  Ease::cubicInOut, Ease::sineIn,
                              Ease::sineOut, Ease::sineInOut, Ease::backOut,    Ease::elasticOut};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(engine::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1), 1.0f);
        // Time outside 0 to 1 has to give the endpoint values, even for the curves that overshoot
        // inside the range.
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, ShapesInTheMiddle) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Symmetric curves pass through 0.5 at the midpoint whatever their shape, so quadInOut is
    // sampled at 0.25, where 2t² gives 2 × 0.0625 = 0.125.
    const Case cases[] = {
        {Ease::linear, 0.25f, 0.25f},     {Ease::quadIn, 0.5f, 0.25f},    {Ease::quadOut, 0.5f, 0.75f},
        {Ease::quadInOut, 0.25f, 0.125f}, {Ease::cubicIn, 0.5f, 0.125f},  {Ease::cubicOut, 0.5f, 0.875f},
        {Ease::cubicInOut, 0.5f, 0.5f},   {Ease::sineIn, 0.5f, 0.29289f}, {Ease::sineOut, 0.5f, 0.70711f},
        {Ease::sineInOut, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f) << c.t;
    // Back and elastic overshoot before they settle.
    EXPECT_GT(engine::Evaluate(Ease::backOut, 0.6f), 1.0f);
    EXPECT_GT(engine::Evaluate(Ease::elasticOut, 0.1f), 1.0f);
}

class TweenTest : public testing_support::EngineTest {
protected:
    // The members below are initialised before this body runs, so the doll already exists during
    // that frame.
    TweenTest() { Frame(); }  // the engine's first frame lasts no time

    TweenSystem& tweens = TweenSystem::Of(engine_);
    engine::SceneObject& doll = scene_->CreateObject("Doll");
};

TEST_F(TweenTest, MovesAfterItsDelayAndLandsExactlyOnTheEndValue) {
    int completed = 0;
    int updates = 0;
    tweens.Move(doll, {0.1f, 0.3f}, 1)
        .SetDelay(0.5f)
        .SetEase(Ease::sineInOut)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completed; });
    // Still inside the 0.5 s delay, when neither the position nor OnUpdate may stir.
    Advance(0.45);
    EXPECT_EQ(doll.Position(), glm::vec2(0, 0));
    EXPECT_EQ(updates, 0);
    // At 1.0 s the move is 0.5 s old; sineInOut gives 0.5 there, so x is half of 0.1.
    Advance(0.55);
    EXPECT_NEAR(doll.Position().x, 0.05f, 0.003f);
    // At 1.6 s the end at 1.5 s has passed. Exact equality leaves no room for interpolation
    // rounding, and the count of zero shows that a finished tween leaves the system.
    Advance(0.6);
    EXPECT_EQ(doll.Position(), glm::vec2(0.1f, 0.3f));
    EXPECT_EQ(completed, 1);
    EXPECT_GT(updates, 50);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, TweensOfEveryKindOfValue) {
    float alpha = 0;
    engine::Color tint = engine::Color::White();
    // The getter and setter let a plain local be animated; the doll is passed as the object the
    // tween belongs to.
    tweens.To<float>(
        doll, [&] { return alpha; }, [&](const float& a) { alpha = a; }, 1, 0.5f);
    tweens.To<engine::Color>(
        doll, [&] { return tint; }, [&](const engine::Color& c) { tint = c; }, engine::Color::Black(), 0.5f);
    tweens.Scale(doll, {2, 3}, 0.5f);
    tweens.RotateLocal(doll, 90, 0.5f);
    Advance(0.25);
    EXPECT_NEAR(alpha, 0.5f, 0.02f);
    EXPECT_NEAR(tint.r, 0.5f, 0.02f);
    Advance(0.3);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(tint, engine::Color::Black());
    EXPECT_EQ(doll.LocalScale(), glm::vec2(2, 3));
    EXPECT_EQ(doll.LocalRotation(), 90.0f);
}

TEST_F(TweenTest, IsKilledWithoutCallbacksWhenItsTargetIsGone) {
    auto& other = scene_->CreateObject("Other");
    bool called = false;
    tweens.Move(doll, {10, 0}, 1).OnComplete([&] { called = true; }).OnUpdate([&] { called = true; });
    tweens.Move(other, {10, 0}, 1);
    // One frame lets both tweens start before the target goes away.
    Frame();
    doll.Destroy();
    // OnUpdate may already have set the flag in the frame above; from here on it records calls
    // made after the destruction.
    called = false;
    Advance(1.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(other.Position(), glm::vec2(10, 0));
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, KillByTargetAndByHandle) {
    auto& other = scene_->CreateObject("Other");
    int completed = 0;
    tweens.Move(doll, {10, 0}, 1).OnComplete([&] { ++completed; });
    auto& sequence = tweens.NewSequence(other);
    sequence.Append(tweens.Rotate(doll, 90, 1));  // inside another object's sequence
    engine::TweenHandle kept = tweens.Scale(other, {5, 5}, 1).OnComplete([&] { ++completed; });
    engine::TweenHandle finished = tweens.MoveLocal(other, {0, 7}, 1).OnComplete([&] { ++completed; });
    Advance(0.5);
    const glm::vec2 stopped = doll.Position();
    const float rotation = doll.Rotation();
    // Killing by target has to reach both the free move and the rotation nested in the other
    // object's sequence.
    tweens.Kill(doll);
    kept.Kill();
    // Complete jumps to the end value and runs OnComplete at once, with no frame in between. Kill
    // does neither, so the count stays at 1.
    finished.Complete();
    EXPECT_EQ(other.LocalPosition(), glm::vec2(0, 7));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(kept.Active());
    // The clock reaches 1.5 s, past the end of these 1 s tweens, so values that have not moved
    // show that the killed ones really stopped.
    Advance(1);
    EXPECT_EQ(doll.Position(), stopped);
    EXPECT_EQ(doll.Rotation(), rotation);
    EXPECT_LT(other.LocalScale().x, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = 0, yoyo = 0;
    int restartDone = 0, yoyoDone = 0;
    tweens
        .To<float>(
            doll, [&] { return restart; }, [&](const float& v) { restart = v; }, 1, 1)
        .SetLoops(3)
        .OnComplete([&] { ++restartDone; });
    tweens
        .To<float>(
            doll, [&] { return yoyo; }, [&](const float& v) { yoyo = v; }, 1, 1)
        .SetLoops(2, LoopKind::yoyo)
        .OnComplete([&] { ++yoyoDone; });
    Advance(1.5);
    EXPECT_NEAR(restart, 0.5f, 0.02f);  // second pass, from the start again
    EXPECT_NEAR(yoyo, 0.5f, 0.02f);     // on the way back
    // At 2.2 s both yoyo passes are over and the value rests at its start, 0, while the restarting
    // tween is in its third pass. OnComplete fires after the last pass, not after each one.
    Advance(0.7);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(restartDone, 0);
    Advance(1);
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(restartDone, 1);
}

TEST_F(TweenTest, EndlessLoopEndsOnlyWhenCompleted) {
    int completed = 0;
    engine::TweenHandle spin = tweens.RotateLocal(doll, 360, 0.5f).SetLoops(-1).OnComplete([&] { ++completed; });
    // About 20 passes of 0.5 s, so only the explicit Complete can end the loop. It leaves the
    // angle at 360, not wrapped to 0.
    Advance(10.2);
    EXPECT_TRUE(spin.Active());
    spin.Complete();
    EXPECT_EQ(doll.LocalRotation(), 360.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(spin.Active());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
    // With scaled time stopped, the second tween is the control: it must stay at its start while
    // the unscaled one finishes.
    engine_.GetTime().timeScale = 0;
    tweens.Move(doll, {1, 0}, 0.5f).SetUnscaled();
    auto& frozen = scene_->CreateObject("Frozen");
    tweens.Move(frozen, {1, 0}, 0.5f);
    Advance(1);
    EXPECT_EQ(doll.Position(), glm::vec2(1, 0));
    EXPECT_EQ(frozen.Position(), glm::vec2(0, 0));
}

TEST_F(TweenTest, SequenceRunsItsItemsInOrder) {
    std::vector<std::string> log;
    auto& panel = scene_->CreateObject("Panel");
    float alpha = 0;
    // The explicit return type keeps the reference, which plain deduction would drop. The label is
    // captured by value because the parameter is gone by the time OnComplete runs.
    auto fade = [&](float to, const char* label) -> engine::Tween& {
        return tweens
            .To<float>(
                panel, [&] { return alpha; }, [&](const float& a) { alpha = a; }, to, 0.5f)
            .OnComplete([&log, label] { log.push_back(label); });
    };
    // Timeline: fade-in 0 to 0.5 s, joined move 0 to 1 s, callback at 1 s after the longer of the
    // two, interval to 1.5 s, fade-out to 2 s. Insert places its callback at the absolute time
    // 0.25 s.
    auto& sequence = tweens.NewSequence(panel);
    sequence.Append(fade(1, "shown"))
        .Join(tweens.Move(doll, {4, 0}, 1).OnComplete([&] { log.push_back("moved"); }))
        .AppendCallback([&] { log.push_back("text hidden"); })
        .AppendInterval(0.5f)
        .Append(fade(0, "hidden"))
        .Insert(0.25f, [&] { log.push_back("quarter"); })
        .OnComplete([&] { log.push_back("done"); });
    Advance(0.75);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_NEAR(doll.Position().x, 3.0f, 0.1f);  // joined: runs alongside the fade-in
    EXPECT_THAT(log, ElementsAre("quarter", "shown"));
    Advance(0.5);  // 1.25 s: inside the interval
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_THAT(log, ElementsAre("quarter", "shown", "moved", "text hidden"));
    // At 2.25 s the sequence is over; the last item's own OnComplete is logged before that of the
    // sequence.
    Advance(1.0);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_THAT(log, ElementsAre("quarter", "shown", "moved", "text hidden", "hidden", "done"));
}

TEST_F(TweenTest, SequenceLoopsReplayItsCallbacksAndALongFrameSkipsNothing) {
    std::vector<std::string> log;
    // Callbacks take no time, so a pass lasts 0.1 s and both passes end at 0.2 s. The second
    // Advance gives room for rounding at that boundary.
    auto& sequence = tweens.NewSequence(doll);
    sequence.AppendCallback([&] { log.push_back("a"); })
        .Append(tweens.MoveLocal(doll, {1, 0}, 0.1f))
        .AppendCallback([&] { log.push_back("b"); })
        .SetLoops(2);
    Advance(0.2);  // one frame would be enough to cross both ends: order still holds
    Advance(0.2);
    EXPECT_THAT(log, ElementsAre("a", "b", "a", "b"));
    EXPECT_EQ(doll.LocalPosition(), glm::vec2(1, 0));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    bool second = false;
    tweens.Move(doll, {1, 0}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    tweens.Scale(doll, {2, 2}, 0.1f).OnComplete([&] { second = true; });
    Advance(0.2);
    EXPECT_TRUE(second);
    // Exactly one entry is expected, so the failed callback is not run again on later frames. The
    // entry has to name the target, the callback and the exception text.
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Doll"), HasSubstr("OnComplete"), HasSubstr("boom"))));
}

}  // namespace
