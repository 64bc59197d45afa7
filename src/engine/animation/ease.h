#pragma once

#include "engine/scene/schema.h"

namespace engine {

/// The shape of a tween's progress over its duration.
enum class Ease {
    linear,
    quadIn,
    quadOut,
    quadInOut,
    cubicIn,
    cubicOut,
    cubicInOut,
    sineIn,
    sineOut,
    sineInOut,
    backOut,
    elasticOut,
};

/// The eased progress of a linear progress t. Both ends are exact: 0 gives 0 and 1 gives 1 for every ease;
/// t is clamped to 0..1 first. Back and elastic overshoot 1 on the way.
float Evaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<Ease, const char*> values[] = {
        {Ease::linear, "linear"},         {Ease::quadIn, "quadIn"},   {Ease::quadOut, "quadOut"},
        {Ease::quadInOut, "quadInOut"},   {Ease::cubicIn, "cubicIn"}, {Ease::cubicOut, "cubicOut"},
        {Ease::cubicInOut, "cubicInOut"}, {Ease::sineIn, "sineIn"},   {Ease::sineOut, "sineOut"},
        {Ease::sineInOut, "sineInOut"},   {Ease::backOut, "backOut"}, {Ease::elasticOut, "elasticOut"},
    };
};

}  // namespace engine
