/*
 * Draws text and judges it by which pixels are not black, so the checks hold without knowing exact
 * glyph shapes. Two tests put a label in the scene through AddText, take a picture with Shot and
 * measure it with Ink. The third lays out and draws into a target directly, using Ink only for its
 * count.
 */
#include "engine/render/text/text_renderer.h"

#include "engine/render/render_fixture.h"
#include "engine/render/text/test_font.h"
#include "engine/render/text/text_drawing.h"

namespace {

using namespace testing_support;

class TextDrawing : public RenderTest {
protected:
    engine::TextRenderer& AddText(std::string text, glm::vec2 position) {
        auto& object = scene_->CreateObject("Label");
        object.SetPosition(position);
        auto& label = object.AddComponent<engine::TextRenderer>();
        // The deleter does nothing because the pointer only borrows the font behind GameFont(); a
        // normal one would delete it when the last holder lets go.
        label.SetFont(std::shared_ptr<const engine::Font>(&GameFont(), [](const engine::Font*) {}));
        label.SetText(std::move(text));
        label.SetFontSize(2);
        return label;
    }

    /// The bounding box of the pixels that differ from black, as {x0, y0, x1, y1}, and their count.
    static std::pair<std::array<int, 4>, int> Ink(const engine::Image& image, Rgba colour = {}) {
        // Starts inside out, so the first matching pixel sets all four sides. With no match the
        // box stays that way and the count is 0, which is why callers assert the count first.
        std::array<int, 4> box{image.width, image.height, -1, -1};
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgba pixel = PixelAt(image, x, y);
                // The default colour means no filter. A given colour must match exactly, so glyph
                // edges blended with the background are not counted.
                if (pixel == kBlack || (colour != Rgba{} && pixel != colour)) continue;
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
                ++count;
            }
        return {box, count};
    }
};

TEST_F(TextDrawing, WorldTextStandsOnItsPivotAtTheObject) {
    // Pivot at the bottom-left, at world (2, 1): pixel (100, 50) on this screen; 2 units are 20 pixels.
    auto& label = AddText("HH", {2, 1});
    label.SetPivot({0, 0});
    const auto [box, count] = Ink(Shot());
    ASSERT_GT(count, 20);
    EXPECT_NEAR(box[0], 100, 3);
    EXPECT_LE(box[3], 50);
    EXPECT_GE(box[1], 30);
    EXPECT_LT(box[2], 130);
    const auto bounds = label.WorldBounds();
    ASSERT_TRUE(bounds);
    // Half a unit right of the pivot and one unit above it: world y grows upwards, while pixel
    // rows grow downwards.
    EXPECT_TRUE(bounds->Contains({2.5f, 2}));
}

TEST_F(TextDrawing, TagColoursReachTheScreenAndAlignmentMovesLines) {
    auto& label = AddText("<color=red>HH</color>", {0, 0});
    label.SetWidth(12);
    label.SetAlign(engine::TextAlign::right);
    const auto [box, count] = Ink(Shot(), ToRgba(kRed));
    ASSERT_GT(count, 10);
    EXPECT_GT(box[0], 100);  // right half of the 12-unit box centred on the object
    // At 10 pixels a unit the object is at column 80 and the box spans 20 to 140; left-aligned ink
    // would start near 20.
    EXPECT_LE(box[2], 141);
}

TEST_F(TextDrawing, DrawTextUploadsTheAtlasAsItGrows) {
    engine::Font font(engine::Font::DefaultFiles(std::filesystem::path(GREYFEN_CONTENT_DIR) / "fonts"));
    auto draw = [&](std::string_view text) {
        const auto layout = engine::LayoutText(font, engine::ParseRichText(text), {.size = 20});
        auto& renderer = render_.GetRenderer();
        const auto target = engine::Texture::CreateTarget(160, 60);
        renderer.PushTarget(*target);
        renderer.Clear(engine::Color::Black());
        engine::DrawText(renderer, font, layout, {10, 10});
        // Read before PopTarget, while the target is still the one being drawn into.
        const auto pixels = renderer.ReadPixels();
        renderer.PopTarget();
        return Ink(pixels).second;
    };
    const int first = draw("A");
    EXPECT_GT(first, 20);
    // Spaces leave no ink, so if the three new glyphs were missing the count would stay near that
    // of the lone A.
    EXPECT_GT(draw("A Ж ฿ Ⓝ"), first * 3);  // glyphs added after the first upload show too
}

}  // namespace
