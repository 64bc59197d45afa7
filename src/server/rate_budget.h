#pragma once

#include <algorithm>

namespace server {

/// A token bucket: `perSecond` units come back every second, at most `burst` are saved up.
class RateBudget {
public:
    RateBudget() = default;
    RateBudget(double perSecond, double burst, double now)
        : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(now) {}

    /// Takes `amount`; false when the budget does not have it (it is then overdrawn until it refills).
    bool Take(double amount, double now) {
        if (now > last_) {
            tokens_ = std::min(burst_, tokens_ + (now - last_) * perSecond_);
            last_ = now;
        }
        tokens_ -= amount;
        return tokens_ >= 0;
    }

private:
    double perSecond_ = 0;
    double burst_ = 0;
    double tokens_ = 0;
    double last_ = 0;
};

}  // namespace server
