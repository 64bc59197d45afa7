/*
 * Runs one table of doubles through two conversions to 32-bit integers, one rounding to the
 * nearest and one cutting off the fraction.
 */
#include "core/helpers/rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace greyfen {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbourAndResultsClampIntoThirtyTwoBits) {
    // 3.5 rounds to 4 but truncates to 3, and -0.51 gives -1 and 0; values too large stop at the
    // type's limits, and NaN gives 0.
    const struct {
        double value;
        std::int32_t rounded, truncated;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {0.49, 0, 0},
        {-0.51, -1, 0},
        {1e12, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(RoundToEvenInt(test.value), test.rounded) << test.value;
        EXPECT_EQ(TruncateToInt(test.value), test.truncated) << test.value;
    }
}

}  // namespace
}  // namespace greyfen
