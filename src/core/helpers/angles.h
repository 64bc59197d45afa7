#pragma once

#include <cmath>

namespace greyfen {

/// The turn from one angle to another by the shorter way, in degrees (-180 to 180).
inline float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

}  // namespace greyfen
