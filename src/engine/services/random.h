#pragma once

#include <cstdint>

namespace engine {

/// The one source of chance. Its sequence depends only on the seed, on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Next();

    /// A uniform integer from min (included) to max (excluded); min when max <= min.
    int Range(int min, int max);
    /// A uniform float from min to max, both included.
    float Range(float min, float max);
    /// A uniform float from 0 (included) to 1 (excluded).
    float Unit();

    /// The run's shared source, which tests and the pilot seed.
    static Random& Shared();

private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
