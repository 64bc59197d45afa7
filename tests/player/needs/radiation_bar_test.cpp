/*
 * Drives one bar through the stat it is subscribed to, then reads the label, fill amount and
 * colour back after each change of the level.
 */
#include "player/needs/radiation_bar.h"

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/stats/modifiable_stat.h"
#include "player/needs/needs_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using RadiationBarTest = testing_support::NeedsTest;

TEST_F(RadiationBarTest, TheBarShowsTheLevelRoundedHalfToEvenAndFillsByTheShareOfAHundred) {
    auto& object = scene_->CreateObject("Radiation");
    auto& bar = object.AddComponent<RadiationBar>();
    bar.text = object.CreateChild("Value").AddComponent<engine::UiText>();
    bar.barFillZone = object.CreateChild("Fill").AddComponent<engine::UiImage>();
    stats->RadiationLevel()->SetValue(12);
    bar.SubToRequirement(stats);
    EXPECT_EQ(bar.text->Text(), "12");

    // 50.5 and 51.5 are exact in a float, so they are true ties: one goes down to 50, the other up
    // to 52. At 130 the fill stops at 1 while the label still shows 130.
    const struct {
        float level;
        const char* shown;
        float fill;
    } cases[] = {{50.4f, "50", 0.504f}, {50.5f, "50", 0.505f}, {51.5f, "52", 0.515f}, {0, "0", 0}, {130, "130", 1}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.level);
        // The call takes a difference, so from 12 to 50.4 it adds 38.4.
        stats->AffectRadiationLevelIgnoringArmor(step.level - stats->RadiationLevel()->Value());
        EXPECT_EQ(bar.text->Text(), step.shown);
        EXPECT_FLOAT_EQ(bar.barFillZone->FillAmount(), step.fill);
        EXPECT_EQ(bar.barFillZone->GetColor(), (engine::Color{0, 1, 0, 1}));
    }
}

}  // namespace
}  // namespace greyfen
