/*
 * Renders a sprite with an outline component and checks both the pixels and the renderer's outline
 * values: the component imposes its own outline while enabled and hands back the earlier one when
 * disabled.
 */
#include "ui/outline/sprite_outline.h"

#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using namespace testing_support;

class SpriteOutlineTest : public RenderTest {};

TEST_F(SpriteOutlineTest, AnEnabledOutlineRingsTheSpriteInItsColourAndGoesWhenDisabled) {
    auto& sprite = AddSprite("Crate", {0, 0}, Solid(10, 10, kRed));
    auto& outline = sprite.Owner().AddComponent<SpriteOutline>();
    outline.color = kGreen;
    Frame();
    EXPECT_EQ(outline.spriteRenderer.Get(), &sprite);
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 80, 60), ToRgba(kRed));
    // The ten pixel wide sprite is centred on x = 80 and so begins at 75, which puts 74 just
    // outside its left edge.
    EXPECT_EQ(PixelAt(image, 74, 60), ToRgba(kGreen));

    outline.SetEnabled(false);
    image = Shot();
    EXPECT_EQ(PixelAt(image, 74, 60), kBlack);
    EXPECT_EQ(PixelAt(image, 80, 60), ToRgba(kRed));
}

TEST_F(SpriteOutlineTest, TheRenderersOwnOutlineComesBackAndIsKeptOnWhileSelected) {
    auto& sprite = AddSprite("Bed", {0, 0}, Solid(10, 10, kRed));
    const engine::Color blue{0, 0, 1, 1};
    sprite.SetOutline(blue, 1);
    auto& outline = sprite.Owner().AddComponent<SpriteOutline>();
    outline.color = kGreen;
    Frame();
    // This blue is overwritten in the next frame. The outline restored at the end is the one found
    // before the component took over.
    sprite.SetOutline(blue, 1);  // something else changes it while selected: each frame sets it again
    Frame();
    EXPECT_EQ(sprite.OutlineColor(), kGreen);
    EXPECT_FLOAT_EQ(sprite.OutlineWidth(), outline.width);
    outline.SetEnabled(false);
    EXPECT_EQ(sprite.OutlineColor(), blue);
    EXPECT_FLOAT_EQ(sprite.OutlineWidth(), 1);
}

}  // namespace
}  // namespace greyfen
