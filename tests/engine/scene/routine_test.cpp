/*
 * Runs coroutines on a component, steps the engine's time and checks when they resume, how they
 * end and what they let go. Ticker's coroutines append numbers to its list, so the list shows how
 * far each has come. A smaller part is settled by the compiler: it asks which kinds of condition
 * Until accepts.
 */
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using testing_support::EngineTest;

class Ticker : public engine::Component {
public:
    std::vector<int> seen;
    // The test sets this from what StartRoutine returns. The routine has by then run to its first
    // wait, so StopsItself may read the handle only after that wait.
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
    // A queue's waiter: a task nested in a routine waits for a flag that it shares with whoever sets it.
    engine::Task<> WaitsFor(std::shared_ptr<bool> done) {
        // The closure owns a shared pointer, and Until refuses such a closure as a temporary. As a
        // named local it lives in the coroutine's frame until the wait is over.
        const auto ready = [done] { return *done; };
        co_await engine::Until(ready);
        seen.push_back(7);
    }
    engine::Routine AwaitsAWaiter(std::shared_ptr<bool> done) {
        co_await WaitsFor(std::move(done));
        seen.push_back(8);
    }
    using Component::StartRoutine;
    using Component::StartTask;
};

// Closures that the compiler would release twice if they stood in the co_await expression, and those that may.
struct HoldsShared {
    std::shared_ptr<bool> flag;
    bool operator()() const { return *flag; }
};
struct HoldsPointer {
    const bool* flag;
    bool operator()() const { return *flag; }
};
// True if Until can be called with a C: a plain type is forwarded as a temporary, a reference type
// as a named object.
template <class C>
constexpr bool kAwaitable = requires(C&& condition) {
    engine::Until(std::forward<C>(condition));
};

TEST_F(EngineTest, RoutineRunsAtOnceToItsFirstWaitThenEverySecond) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Count(3));
    EXPECT_EQ(ticker.seen, (std::vector<int>{0}));
    Advance(0.9);
    EXPECT_EQ(ticker.seen.size(), 1u);
    // 0.9 and 0.2 make 1.1 seconds, just past the first wait of one second.
    Advance(0.2);
    EXPECT_EQ(ticker.seen.size(), 2u);
    // Count waits once more after its last number, and the scheduler is empty only when that wait
    // has ended too.
    Advance(5);
    EXPECT_EQ(ticker.seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine_.GetScheduler().Count(), 0u);
}

TEST_F(EngineTest, GameSecondsStopWithTheTimeScaleButRealSecondsDoNot) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Count(2));
    engine_.GetTime().timeScale = 0;
    // At scale 0 these three seconds add no game time, so the wait of one second has not moved. At
    // scale 1 another 1.1 seconds end it.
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
    // The task waits for a frame and then gives 21 * 2 = 42 to the routine that awaits it.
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
    // Only the last entry is compared, because Count had already put its 0 in the list before it
    // was ended.
    EXPECT_EQ(ticker.seen.back(), 99);

    auto& other = scene_->CreateObject("Other").AddComponent<Ticker>();
    auto second = other.StartTask(other.Survives());
    other.Owner().Destroy();
    // Destruction comes at the end of a frame, so the task is checked after one.
    Frame();
    EXPECT_FALSE(second.Running());
}

TEST(Until, TakesNoTemporaryThatOwnsWhatItCaptured) {
    EXPECT_FALSE(kAwaitable<HoldsShared>);
    EXPECT_FALSE(kAwaitable<std::function<bool()>>);
    EXPECT_TRUE(kAwaitable<HoldsShared&>);
    EXPECT_TRUE(kAwaitable<const HoldsShared&>);
    EXPECT_TRUE(kAwaitable<HoldsPointer>);
    EXPECT_TRUE(kAwaitable<std::function<bool()>&>);
}

TEST_F(EngineTest, ANestedWaitOnASharedFlagResumesOnceAndLetsTheFlagGo) {
    auto& ticker = scene_->CreateObject("Ticker").AddComponent<Ticker>();
    auto done = std::make_shared<bool>(false);
    const auto routine = ticker.StartRoutine(ticker.AwaitsAWaiter(done));
    Frame();
    Frame();
    EXPECT_TRUE(ticker.seen.empty());
    // The waiting coroutines hold copies of the flag.
    EXPECT_GT(done.use_count(), 1);
    *done = true;
    Frame();
    Frame();
    // The inner task writes 7 before the outer routine goes on to write 8, each of them once.
    EXPECT_EQ(ticker.seen, (std::vector<int>{7, 8}));
    EXPECT_FALSE(routine.Running());
    // Only the test's own pointer is left: both coroutines have released their copies, and none
    // was released twice.
    EXPECT_EQ(done.use_count(), 1);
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
    // The throw comes after the routine's first wait, so it happens inside a frame and not in
    // StartRoutine.
    Frame();
    Frame();
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken"), std::string::npos);
    EXPECT_NE(errors[0].find("routine broke"), std::string::npos);
}

}  // namespace
