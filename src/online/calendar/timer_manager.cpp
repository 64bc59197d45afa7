/*
 * Runs countdowns as tasks on the newest manager, reporting through each timer's events.
 */
#include "online/calendar/timer_manager.h"

namespace greyfen {
namespace {

engine::Ref<TimerManager> instance;

}  // namespace

TimerManager* TimerManager::Instance() { return instance.Get(); }

void TimerManager::OnCreate() { instance = this; }

void TimerManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

std::shared_ptr<Timer> TimerManager::NewTimer(int duration) {
    auto timer = std::make_shared<Timer>();
    timer->MaxValue = duration;
    timer->currentTime = duration;
    StartTask(Count(timer));
    return timer;
}

// The task holds its own share of the timer, so the countdown goes on even if the caller lets go.
engine::Task<> TimerManager::Count(std::shared_ptr<Timer> timer) {
    while (timer->currentTime > 0) {
        // Lowered before the wait: a duration of 3 reads 2 during the first second, then ticks 2,
        // 1, 0. Zero or less ends without a tick.
        timer->currentTime -= 1;
        co_await engine::Seconds(1);
        timer->OnTimerTick.Raise(timer->currentTime);
    }
    // Set before the event, so handlers already see Ended() as true.
    timer->ended_ = true;
    timer->OnTimerEnded.Raise();
}

}  // namespace greyfen
