#include "render_fixture.h"

#include "engine/render/sprite_mask.h"

namespace {

using namespace testing_support;
using engine::Color;
using engine::MaskInteraction;

class SpriteMaskTest : public RenderTest {
protected:
    /// Under one parent: a mask whose shape is the left half of a 2 x 2 square at the origin, and a red 4 x 4
    /// square over a blue background sprite.
    engine::SpriteRenderer& Build(MaskInteraction interaction) {
        AddSprite("Background", {0, 0}, Solid(100, 100, kBlue)).SetOrderInLayer(-1);
        auto& holder = scene_->CreateObject("Holder");
        holder.CreateChild("Mask").AddComponent<engine::SpriteMask>().SetSprite(
            MakeSprite(Solid(20, 20, Color::White(), Color::Clear())));
        auto& masked = AddSprite("Masked", {0, 0}, Solid(40, 40, kRed), &holder);
        masked.SetMaskInteraction(interaction);
        return masked;
    }
};

TEST_F(SpriteMaskTest, InsideShowsOnlyWithinTheShape) {
    Build(MaskInteraction::inside);
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 75, 60), ToRgba(kRed));   // the mask's opaque half
    EXPECT_EQ(PixelAt(image, 85, 60), ToRgba(kBlue));  // its clear half
    EXPECT_EQ(PixelAt(image, 65, 60), ToRgba(kBlue));  // beyond the mask
}

TEST_F(SpriteMaskTest, OutsideShowsOnlyBeyondTheShape) {
    Build(MaskInteraction::outside);
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 75, 60), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 85, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 65, 60), ToRgba(kRed));
}

TEST_F(SpriteMaskTest, ActsOnlyUnderItsParentAndTranslucencyStays) {
    auto& masked = Build(MaskInteraction::inside);
    masked.SetColor(kRed.WithAlpha(0.5f));
    auto& stranger = AddSprite("Stranger", {0, -1.5f}, Solid(10, 10, kGreen));
    stranger.SetMaskInteraction(MaskInteraction::inside);  // no mask above it: nothing shows
    const auto image = Shot();
    const Rgba half = PixelAt(image, 75, 60);
    EXPECT_NEAR(half[0], 128, 3);
    EXPECT_EQ(half[1], 0);
    EXPECT_NEAR(half[2], 127, 3);
    EXPECT_EQ(PixelAt(image, 80, 75), ToRgba(kBlue));
}

}  // namespace
