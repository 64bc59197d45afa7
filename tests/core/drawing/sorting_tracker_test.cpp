#include "core/drawing/sorting_tracker.h"

#include <gtest/gtest.h>

#include <limits>

namespace greyfen {
namespace {

TEST(SortingTracker, LowerAlwaysSortsInFrontWithoutWrappingAround) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    const struct {
        float y;
        std::int32_t order;
    } cases[] = {{0, 0},        {1.5f, -150},  {-0.01f, 1},   {-3, 300},     {0.125f, -12},
                 {-0.125f, 12}, {0.135f, -14}, {1e9f, least}, {-1e9f, most}, {-3e7f, most}};
    for (const auto& test : cases) EXPECT_EQ(SortingTracker::SortingOrderFor(test.y), test.order) << test.y;
    for (float y = -200; y < 200; y += 0.37f)
        EXPECT_GT(SortingTracker::SortingOrderFor(y - 0.05f), SortingTracker::SortingOrderFor(y)) << y;
}

}  // namespace
}  // namespace greyfen
