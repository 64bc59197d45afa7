#pragma once

namespace greyfen {

/// Rolls of the run's one source of chance.
class Dice final {
public:
    Dice() = delete;

    /// A chance in percent: true when a uniform whole number from 0 to 99 is below it (0 or less never, 100 or
    /// more always). It draws a number every time.
    static bool Fortune(int chance);
    /// A uniform whole number from min to max - 1; min when max is not above it.
    static int Rnd(int min, int max);
    /// A uniform number from min to max, both included.
    static float Rnd(float min, float max);
};

}  // namespace greyfen
