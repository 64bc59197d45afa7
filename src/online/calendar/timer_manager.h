#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

/// A countdown in whole seconds of game time, run by the TimerManager that made it: it ticks once a second
/// with the seconds left, down to 0, and ends right after the tick with 0.
class Timer final : public engine::Object {
public:
    engine::Event<> OnTimerEnded;
    engine::Event<int> OnTimerTick;
    int currentTime = 0;
    int MaxValue = 0;
    /// Whether the countdown has ended.
    bool Ended() const { return ended_; }

private:
    friend class TimerManager;
    bool ended_ = false;
};

/// Runs countdowns for whoever asks; the newest manager is the one in use.
class TimerManager final : public engine::Component {
public:
    static void Describe(engine::Schema<TimerManager>&) {}

    /// The manager in use, or nullptr.
    static TimerManager* Instance();

    /// A new countdown of that many seconds, started at once; it lives as long as someone holds it and its
    /// manager runs.
    std::shared_ptr<Timer> NewTimer(int duration);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Task<> Count(std::shared_ptr<Timer> timer);
};

}  // namespace greyfen
