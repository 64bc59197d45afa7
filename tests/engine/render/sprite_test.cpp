/*
 * Queues a nine-slice sprite as overlays at two fractional rectangles, takes one shot and requires
 * pure white at each pixel wholly inside them, so a gap or a blended edge between pieces fails.
 */
#include "engine/render/sprite.h"

#include "engine/render/renderer.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace testing_support {
namespace {

using SpriteTest = RenderTest;

TEST_F(SpriteTest, ANineSliceAtFractionalPixelsLeavesNoSeamBetweenItsPieces) {
    auto sprite = std::const_pointer_cast<engine::Sprite>(MakeSprite(Solid(12, 12, engine::Color::White())));
    sprite->border = {4, 4, 4, 4};
    // Places and scales as a scaled layout gives them: every piece edge falls between pixels.
    const engine::RectF places[] = {{10.3f, 10.4f, 101.7f, 61.55f}, {3.62f, 70.27f, 37.81f, 41.13f}};
    for (const engine::RectF& place : places)
        render_.AddOverlay(0, [sprite, place](engine::Renderer& renderer) {
            // Both captures are copies, so the callback keeps its own share of the sprite and its
            // own rectangle after the loop moves on.
            engine::DrawNineSlice(renderer, *sprite, place, engine::Color::White(), 1.37f);
        });
    const engine::Image shot = Shot();
    // Rounding inwards skips the partly covered rim: y 10.4 with height 61.55 checks rows 11 to
    // 70.
    for (const engine::RectF& place : places)
        for (int y = static_cast<int>(std::ceil(place.y)); y < static_cast<int>(std::floor(place.y + place.h)); ++y)
            for (int x = static_cast<int>(std::ceil(place.x)); x < static_cast<int>(std::floor(place.x + place.w)); ++x)
                ASSERT_EQ(PixelAt(shot, x, y), ToRgba(engine::Color::White())) << "at " << x << ", " << y;
}

}  // namespace
}  // namespace testing_support
