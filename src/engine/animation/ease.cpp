/*
 * Maps a tween's linear progress to its eased progress: the two early returns settle t outside
 * 0..1 and both ends, so the formulas see values strictly between.
 */
#include "engine/animation/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::quadIn:
            return t * t;
        case Ease::quadOut:
            return t * (2 - t);
        case Ease::quadInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::cubicIn:
            return t * t * t;
        case Ease::cubicOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::cubicInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::sineIn:
            return 1 - std::cos(t * pi / 2);
        case Ease::sineOut:
            return std::sin(t * pi / 2);
        case Ease::sineInOut:
            return (1 - std::cos(t * pi)) / 2;
        case Ease::backOut: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1;
            return 1 + u * u * ((overshoot + 1) * u + overshoot);
        }
        // The shift by period / 4 starts the sine at -1, so the curve rises from 0; it first peaks
        // near t = 0.15 at about 1.35. At t = 1 the formula would give about 1.0005, so the early
        // return is what makes that end exact.
        case Ease::elasticOut: {
            constexpr float period = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * pi) / period) + 1;
        }
    }
    return t;
}

}  // namespace engine
