#pragma once

#include <cstdint>

namespace engine {

/// The one source of real time. The game reads it once a frame; tests and the pilot swap in a manual clock.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start, never decreasing.
    virtual double Now() const = 0;
    /// Waits until Now() reaches the given time (a manual clock jumps there at once).
    virtual void SleepUntil(double time) = 0;
};

class SystemClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double time) override;
};

/// A clock that moves only when told to: the frame loop then runs as fast as the processor allows.
class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void SleepUntil(double time) override {
        if (time > now_) now_ = time;
    }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

/// Game time as the frame loop hands it out. Scaled values stop while the time scale is 0.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime = 0;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    double time = 0;              ///< scaled seconds since the start
    double unscaledTime = 0;      ///< real seconds since the start
    double fixedTime = 0;         ///< scaled time of the last fixed step
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
