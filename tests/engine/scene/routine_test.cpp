#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <stdexcept>
#include <vector>

namespace {

using testing_support::EngineTest;

class Ticker : public engine::Component {
public:
    std::vector<int> seen;
    engine::RoutineHandle handle;

    engine::Routine Count(int times) {
        for (int i = 0; i < times; ++i) {
            seen.push_back(i);
            co_await engine::Seconds(1);
        }
    }
    engine::Task<int> Doubled(int value) {
        co_await engine::NextFrame();
        co_return value * 2;
    }
    engine::Routine UsesTask() {
        int result = co_await Doubled(21);
        seen.push_back(result);
    }
    engine::Routine StopsItself() {
        co_await engine::NextFrame();
        seen.push_back(1);
        StopRoutine(handle);  // it goes on to its next wait, and ends there
        co_await engine::NextFrame();
        seen.push_back(2);
    }
    engine::Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("routine broke");
    }
    engine::Task<> Survives() {
        co_await engine::Seconds(1);
        seen.push_back(99);
    }
    using Component::StartRoutine;
    using Component::StartTask;
};

TEST_F(EngineTest, RoutineRunsAtOnceToItsFirstWaitThenEverySecond) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Count(3));
    EXPECT_EQ(ticker.seen, (std::vector<int>{0}));
    Advance(0.9);
    EXPECT_EQ(ticker.seen.size(), 1u);
    Advance(0.2);
    EXPECT_EQ(ticker.seen.size(), 2u);
    Advance(5);
    EXPECT_EQ(ticker.seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine_.GetScheduler().Count(), 0u);
}

TEST_F(EngineTest, GameSecondsStopWithTheTimeScaleButRealSecondsDoNot) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Count(2));
    engine_.GetTime().timeScale = 0;
    Advance(3);
    EXPECT_EQ(ticker.seen.size(), 1u);
    engine_.GetTime().timeScale = 1;
    Advance(1.1);
    EXPECT_EQ(ticker.seen.size(), 2u);
}

TEST_F(EngineTest, AwaitedTaskGivesItsValue) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.UsesTask());
    Frame();
    Frame();
    EXPECT_EQ(ticker.seen, (std::vector<int>{42}));
}

TEST_F(EngineTest, HidingEndsRoutinesButNotTasksAndDestructionEndsBoth) {
    auto& object = scene_->CreateObject("Ticker");
    auto& ticker = object.AddComponent<Ticker>();
    auto routine = ticker.StartRoutine(ticker.Count(10));
    auto task = ticker.StartTask(ticker.Survives());
    object.SetActive(false);
    EXPECT_FALSE(routine.Running());
    EXPECT_TRUE(task.Running());
    Advance(1.1);
    EXPECT_EQ(ticker.seen.back(), 99);

    auto& other = scene_->CreateObject("Other").AddComponent<Ticker>();
    auto second = other.StartTask(other.Survives());
    other.Owner().Destroy();
    Frame();
    EXPECT_FALSE(second.Running());
}

TEST_F(EngineTest, StoppingARoutineFromInsideItselfIsSafe) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    ticker.handle = ticker.StartRoutine(ticker.StopsItself());
    Advance(0.5);
    EXPECT_EQ(ticker.seen, (std::vector<int>{1}));
}

TEST_F(EngineTest, ARoutineThatThrowsIsLoggedWithItsObject) {
    auto& ticker = scene_->CreateObject("Broken").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Throws());
    Frame();
    Frame();
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken"), std::string::npos);
    EXPECT_NE(errors[0].find("routine broke"), std::string::npos);
}

}  // namespace
