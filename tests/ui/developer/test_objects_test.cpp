/*
 * Checks three developer helpers: the sprite combiner on tiny hand-made images, the container that
 * grants experience, and the activator that reveals the slow-motion button. The combiner needs no
 * scene and is tested alone, while the other two are components used through Use() in a scene
 * whose fixture also supplies the player's stats.
 */
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "player/stats/player_stats.h"
#include "ui/developer/developer_fixture.h"
#include "ui/developer/developer_mode.h"
#include "ui/developer/slow_mo_activator.h"
#include "ui/developer/test_sprite_combiner.h"
#include "ui/developer/xp_container.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace greyfen {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Builds a sprite that covers its whole texture. The pixels are flattened to four bytes each, so
// the list has to hold width * height entries.
std::shared_ptr<const engine::Sprite> SpriteOf(int width, int height, const std::vector<Pixel>& pixels,
                                               float pixelsPerUnit = 64) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (const Pixel& pixel : pixels) image.pixels.insert(image.pixels.end(), pixel.begin(), pixel.end());
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(std::move(image));
    sprite->rect = {0, 0, width, height};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Takes a pixel index, not a coordinate: index 3 reads bytes 12 to 15.
Pixel At(const engine::Sprite& sprite, std::size_t index) {
    const auto& pixels = sprite.texture->Pixels().pixels;
    return {pixels[index * 4], pixels[index * 4 + 1], pixels[index * 4 + 2], pixels[index * 4 + 3]};
}

TEST(TestSpriteCombiner, LaterSpritesPaintOverEarlierOnesWhereverTheyAreNotClear) {
    // Traced by index: 0 stays red from the first sprite; 1 becomes blue; 2 is red, then blue; 3
    // is clear until the third sprite makes it green. Blue has alpha 128 and still comes out
    // unchanged, so a pixel that is not clear replaces the one below without blending.
    constexpr Pixel clear{0, 0, 0, 0}, red{255, 0, 0, 255}, blue{0, 0, 255, 128}, green{0, 255, 0, 255};
    const auto combined = TestSpriteCombiner::CombineSprites(
        {SpriteOf(2, 2, {red, clear, red, clear}, 32), SpriteOf(2, 2, {clear, blue, blue, clear}),
         // larger: read by index as far as the first goes
         SpriteOf(3, 2, {clear, clear, clear, green, clear, green})});
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(At(*combined, 0), red);
    EXPECT_EQ(At(*combined, 1), blue);
    EXPECT_EQ(At(*combined, 2), blue);
    EXPECT_EQ(At(*combined, 3), green);
    EXPECT_EQ(combined->texture->Pixels().width, 2);
    EXPECT_EQ(combined->pivot, glm::vec2(0.3f, 0.4f));
    // The first sprite's 32 wins over the 64 of the others, as its width does.
    EXPECT_EQ(combined->pixelsPerUnit, 32);
    EXPECT_FALSE(combined->texture->Smooth());
    EXPECT_EQ(TestSpriteCombiner::CombineSprites({}), nullptr);
}

class TestObjectsTest : public testing_support::DeveloperTest {};

TEST_F(TestObjectsTest, ExperienceContainerGivesExperienceOnlyWithTheSwitch) {
    auto& container = scene_->CreateObject("Crate").AddComponent<XPContainer>();
    EXPECT_EQ(container.Priority(), 1);
    // The request is ignored: the container goes on reporting itself as targeted.
    container.SetIsTargeted(false);
    EXPECT_TRUE(container.IsTargeted());
    DeveloperMode::Set(false);
    container.Use(nullptr);
    EXPECT_EQ(stats->Exp(), 0);
    EXPECT_EQ(stats->characterLevel, 1);
    DeveloperMode::Set(true);
    // Level and experience are joined in one number because a level gained may lower the
    // experience counted within it. For example, level 1 with 90 gives 1090 and level 2 with 5
    // gives 2005, still a rise.
    const int automatic = stats->automaticExp->Exp() + 1000 * stats->automaticExp->SkillLevel;
    container.Use(nullptr);
    // Either sign will do, since a gain that exactly fills a level could leave no experience over.
    EXPECT_TRUE(stats->Exp() > 0 || stats->characterLevel > 1);
    EXPECT_GT(stats->automaticExp->Exp() + 1000 * stats->automaticExp->SkillLevel, automatic);
}

TEST_F(TestObjectsTest, SlowMotionActivatorShowsItsButton) {
    auto& button = scene_->CreateObject("SlowButton");
    button.SetActive(false);
    auto& activator = scene_->CreateObject("Lever").AddComponent<SlowMoActivator>();
    activator.slowMoBtn = &button;
    activator.Use(nullptr);
    EXPECT_TRUE(button.ActiveSelf());
}

}  // namespace
}  // namespace greyfen
