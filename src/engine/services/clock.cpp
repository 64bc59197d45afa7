#include "engine/services/clock.h"

#include <chrono>
#include <thread>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void SystemClock::SleepUntil(double time) {
    double wait = time - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
