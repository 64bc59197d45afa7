/*
 * Checks how a height becomes a sorting order, first as a plain calculation and then on an object
 * moved in a running scene.
 */
#include "core/drawing/sorting_tracker.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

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
    // The order is the height times -100, rounded: 0.125 gives -12 and 0.135 gives -14, so halves
    // go to the even number. -3e7 would give 3e9, beyond 32 bits, and is held at the maximum.
    for (const auto& test : cases) EXPECT_EQ(SortingTracker::SortingOrderFor(test.y), test.order) << test.y;
    for (float y = -200; y < 200; y += 0.37f)
        EXPECT_GT(SortingTracker::SortingOrderFor(y - 0.05f), SortingTracker::SortingOrderFor(y)) << y;
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, SortingTrackerSetsItsGroupsOrderEachPhysicsStep) {
    engine::SceneObject& parent = scene_->CreateObject("Yard");
    parent.SetPosition({0, -2});
    engine::SceneObject& tree = parent.CreateChild("Tree");
    // The world height is -2 - 0.5 = -2.5, hence 250 below; the local height alone would give 50.
    tree.SetLocalPosition({5, -0.5f});
    auto& group = tree.AddComponent<engine::SortingGroup>();
    tree.AddComponent<SortingTracker>();
    Advance(0.05);
    EXPECT_EQ(group.SortingOrder(), 250);  // from the height in the world
    tree.SetPosition({0, 1});
    Advance(0.05);
    EXPECT_EQ(group.SortingOrder(), -100);
}

}  // namespace
}  // namespace greyfen
