// A hit on the player flashes the damage image, but only while that image is shown.
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "inventory/stats_inventory_fixture.h"
#include "player/feedback/image_fade_out.h"
#include "player/stats/player_stats.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using DamageFlashTest = testing_support::StatsInventoryTest;

TEST_F(DamageFlashTest, TakingDamageFlashesTheShownImageAndLeavesAHiddenOneAlone) {
    auto& object = scene_->CreateObject("DamageImage");
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetColor(engine::Color{0.8f, 0, 0, 0});
    stats->inventoryDamageImage = object.AddComponent<ImageFadeOut>();
    Frame();

    stats->Health()->SetCurrentValue(80);
    const float health = 80;
    stats->TakeDamage(4);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), health - 4);
    EXPECT_FLOAT_EQ(image.GetColor().a, ImageFadeOut::kStartAlpha);
    Advance(0.5);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0);

    object.SetActive(false);
    stats->TakeDamage(4);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), health - 8);

    stats->inventoryDamageImage = {};
    stats->TakeDamage(1);  // without an image a hit still counts
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), health - 9);
}

}  // namespace
}  // namespace greyfen
