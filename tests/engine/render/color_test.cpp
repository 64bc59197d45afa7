#include "engine/render/color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::ChannelByte;

/// What a channel becomes by the library's rounding: the nearest byte, halves away from zero.
int Rounded(float value) {
    if (!(value > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(value, 1.0f) * 255.0f));
}

TEST(ChannelByteTest, RoundsAsTheLibraryDoesNearEveryHalfAndHoldsTheEnds) {
    // Each byte's half and a few neighbouring floats on both sides: where a sum with one half would round wrong.
    for (int byte = 0; byte < 255; ++byte) {
        float value = (static_cast<float>(byte) + 0.5f) / 255.0f;
        for (int step = 0; step < 4; ++step) value = std::nextafter(value, 0.0f);
        for (int step = 0; step < 9; ++step, value = std::nextafter(value, 1.0f))
            ASSERT_EQ(ChannelByte(value), Rounded(value)) << value;
    }
    const float justUnderHalf = std::nextafter(0.5f, 0.0f) / 255.0f;
    const struct {
        float value;
        int byte;
    } cases[] = {{0.0f, 0},
                 {1.0f, 255},
                 {0.5f, 128},
                 {justUnderHalf, Rounded(justUnderHalf)},
                 {-0.25f, 0},
                 {1.75f, 255},
                 {std::numeric_limits<float>::infinity(), 255},
                 {-std::numeric_limits<float>::infinity(), 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [value, byte] : cases) EXPECT_EQ(ChannelByte(value), byte) << value;
}

}  // namespace
