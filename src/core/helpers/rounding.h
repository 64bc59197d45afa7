#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace greyfen {

/// Rounds to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
inline double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest < 0.5) return floor;
    if (rest > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

/// A whole number clamped into the 32-bit range; not-a-number gives 0.
inline std::int32_t ClampToInt32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (value <= low) return std::numeric_limits<std::int32_t>::min();
    if (value >= high) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

/// Drops the fraction, toward zero, clamped into the 32-bit range.
inline std::int32_t TruncateToInt(double value) { return ClampToInt32(std::trunc(value)); }

/// Rounds half to even, clamped into the 32-bit range.
inline std::int32_t RoundToEvenInt(double value) { return ClampToInt32(RoundHalfToEven(value)); }

}  // namespace greyfen
