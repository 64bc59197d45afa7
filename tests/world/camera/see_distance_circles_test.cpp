/*
 * Checks the two circles drawn around a character's see distance, one with a segment length and
 * one with a segment density. The fixture puts both on one holder and its child, and a helper
 * forces the stat to a chosen value. The cases read the line points straight after the change
 * without running a frame, so the redraw has to happen while the stat changes.
 */
#include "engine/render/line_renderer.h"
#include "model/items/stats_character_fixture.h"
#include "model/stats/formula_stat.h"
#include "model/stats/stat_modifier.h"
#include "world/camera/radius_view.h"
#include "world/camera/see_radius.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace greyfen {
namespace {

class SeeDistanceCirclesTest : public testing_support::StatsCharacterTest {
protected:
    SeeDistanceCirclesTest() {
        auto& holder = scene_->CreateObject("Circles");
        holder.SetActive(false);
        // The holder stands away from the origin so that points near (10, 0) prove the circle is
        // kept in local space.
        holder.SetPosition({40, -20});
        viewLine = &holder.AddComponent<engine::LineRenderer>();
        view = &holder.AddComponent<RadiusView>();
        auto& other = holder.CreateChild("See radius");
        seeLine = &other.AddComponent<engine::LineRenderer>();
        see = &other.AddComponent<SeeRadius>();
        holder.SetActive(true);
    }

    /// Gives the see distance a value through a flat modifier on top of its base.
    void SetSeeDistance(float value) {
        StatsSystem::FormulaStat& stat = *stats->SeeDistance();
        // The previous modifier has to go first, or flat amounts from earlier calls would add up
        // and the stat would miss the requested value.
        if (modifier) stat.RemoveModifier(*modifier);
        modifier =
            std::make_shared<StatsSystem::StatModifier>(value - stat.BaseValue(), StatsSystem::StatModType::Flat);
        modifier->CurrentValue = modifier->BaseValue;
        stat.AddModifier(modifier);
    }

    engine::LineRenderer* viewLine = nullptr;
    engine::LineRenderer* seeLine = nullptr;
    RadiusView* view = nullptr;
    SeeRadius* see = nullptr;
    StatsSystem::StatModifierPtr modifier;
};

TEST_F(SeeDistanceCirclesTest, BothCirclesFollowTheSeeDistanceAroundTheirObject) {
    SetSeeDistance(10);
    ASSERT_FLOAT_EQ(stats->SeeDistance()->Value(), 10);
    // 2 pi x 10 / 0.25 and 2 pi x 10 x 4 are both 251.3: 251 segments, the last point repeating the first.
    for (const engine::LineRenderer* line : {viewLine, seeLine}) {
        ASSERT_EQ(line->Points().size(), 252u);
        EXPECT_FALSE(line->WorldSpace());
        EXPECT_NEAR(line->Points().front().x, 10, 1e-4);
        EXPECT_NEAR(line->Points().back().x, 10, 1e-4);
        EXPECT_NEAR(line->Points().back().y, 0, 1e-4);
        // Point 63 lies 63/251 of a turn from the start, just past a quarter, so y is close to 10.
        // This pins even spacing and a direction that turns from positive x towards positive y.
        EXPECT_NEAR(line->Points()[63].y, 10 * std::sin(2 * 3.14159265 * 63 / 251), 1e-4);
    }

    // The length applies to the first circle alone. Segment counts are rounded to the nearest
    // whole number, then one closing point is added: 25.1 gives 25 + 1, and 100.5 (100.53 in full)
    // gives 101 + 1.
    view->segmentLenght = 1;
    SetSeeDistance(4);
    EXPECT_EQ(viewLine->Points().size(), 26u);  // 2 pi x 4 = 25.1
    EXPECT_EQ(seeLine->Points().size(), 102u);  // 2 pi x 4 x 4 = 100.5
}

TEST_F(SeeDistanceCirclesTest, ASeeDistanceOfZeroDrawsOnePointAtTheCentre) {
    SetSeeDistance(0);
    for (const engine::LineRenderer* line : {viewLine, seeLine}) {
        ASSERT_EQ(line->Points().size(), 1u);
        EXPECT_EQ(line->Points().front(), glm::vec2(0, 0));
    }
    // A second argument of zero gives the centre alone, and a negative one also gives a single
    // point instead of a negative count.
    EXPECT_EQ(RadiusView::Circle(3, 0), std::vector<glm::vec2>{glm::vec2(0, 0)});
    EXPECT_EQ(RadiusView::Circle(3, -2).size(), 1u);
}

}  // namespace
}  // namespace greyfen
