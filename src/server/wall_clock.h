#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace server {

/// The date and time of day as the server tells it to the outside; tests set it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

/// A wall clock that shows what it was set to, safe to set from any thread.
class SettableWallClock final : public WallClock {
public:
    explicit SettableWallClock(TimePoint time = {}) : since_(time.time_since_epoch().count()) {}
    void Set(TimePoint time) { since_.store(time.time_since_epoch().count()); }
    TimePoint Now() const override { return TimePoint(TimePoint::duration(since_.load())); }

private:
    std::atomic<TimePoint::rep> since_;
};

/// The form of a date in HTTP headers, always in GMT: "Tue, 29 Dec 2026 04:30:00 GMT".
std::string FormatHttpDate(WallClock::TimePoint time);

}  // namespace server
