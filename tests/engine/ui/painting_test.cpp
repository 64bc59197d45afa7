/*
 * Checks what the interface paints by putting recorders at the drawing end and comparing what
 * reaches them. One recorder turns painter calls into strings, so order, clips, alpha and fill
 * compare as a single list; the other takes the renderer's place and keeps texture pointers, which
 * show the font that the real painter chose. Tests build boxes through the fixture, then run a
 * frame with a painter set, which lays out and paints, or call PaintCanvas, which works from the
 * last layout. The recorders are locals, so one that was set on the UI system is taken off again
 * before its test ends.
 */
#include "engine/assets/asset_store.h"
#include "engine/render/renderer.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_drawing.h"
#include "engine/ui/button.h"
#include "engine/ui/renderer_painter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace {

/// Writes what it is asked to draw, one line a call.
class RecordingPainter final : public engine::UiPainter {
public:
    void BeginCanvas(const engine::Canvas& canvas) override { lines.push_back("canvas " + canvas.Owner().Name()); }
    void DrawSprite(const engine::UiSpriteDraw& draw) override {
        // The casts truncate: a fill of 0.25 prints as 25, but a product just below a whole number
        // would print one less. Choose test values with that in mind.
        lines.push_back("sprite " + std::to_string(int(draw.rect.min.x)) + " alpha " +
                        std::to_string(int(draw.color.a * 100)) + " fill " +
                        std::to_string(int(draw.fillAmount * 100)));
    }
    void DrawText(const engine::UiTextDraw& draw) override {
        // The suffix appears for literal text alone, so a plain "text <b>" in an expected list
        // also proves that the flag was off.
        lines.push_back("text " + std::string(draw.text) + (draw.literal ? " literal" : ""));
    }
    void PushClip(const engine::CanvasRect& rect) override {
        lines.push_back("clip " + std::to_string(int(rect.min.x)));
    }
    void PopClip() override { lines.push_back("unclip"); }
    std::vector<std::string> lines;
};

class PaintingTest : public ui_testing::UiTest {};

TEST_F(PaintingTest, CanvasesDrawInOrderWithTheirClipsStatesAndFills) {
    auto& overlay = scene_->CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>().SetSortOrder(1);  // found first, drawn last
    scene_->CreateObject("Later");                           // no canvas: not drawn
    auto& bar = Box("Bar", {10, 0}, {100, 20});
    auto& image = *bar.GetComponent<engine::UiImage>();
    image.SetType(engine::ImageType::filled);
    // 1.7 is beyond the range and reads back as 1. The 0.25 set after it is what the painted line
    // shows as "fill 25".
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(0.25f);
    auto& view = Box("View", {200, 0}, {100, 100});
    view.AddComponent<engine::ScrollView>();
    // Anchored at the view's lower left with no offset, so its left edge is also 200. That is why
    // "sprite 200" is expected twice, once before the clip and once within it.
    auto& inside = Box(view, "Inside", {0, 0}, {0, 0}, {10, 10});
    inside.AddComponent<engine::UiText>().SetText("<b>");
    auto& disabled = Box("Disabled", {400, 0}, {100, 100});
    // A button that is not interactable paints its image at half alpha, hence "alpha 50" for the
    // box at 400.
    disabled.AddComponent<engine::Button>().SetInteractable(false);
    Box("Hidden", {500, 0}, {10, 10}).SetActive(false);
    Box(overlay, "Top", {0, 0}, {600, 0}, {10, 10});

    RecordingPainter painter;
    ui_.SetPainter(&painter);
    Frame();
    ui_.SetPainter(nullptr);
    // The clip opens after the view's own sprite and closes after its child's sprite and text, so
    // the view itself is not clipped by its own rectangle. "Hidden" and "Later" must leave no line
    // at all.
    EXPECT_EQ(painter.lines, (std::vector<std::string>{
                                 "canvas Canvas", "sprite 10 alpha 100 fill 25", "sprite 200 alpha 100 fill 100",
                                 "clip 200", "sprite 200 alpha 100 fill 100", "text <b>", "unclip",
                                 "sprite 400 alpha 50 fill 100", "canvas Overlay", "sprite 600 alpha 100 fill 100"}));
}

TEST_F(PaintingTest, AGroupAlphaFadesItsWholeSubtreeUnlessAGroupBelowIgnoresIt) {
    // Faded { Child (its own alpha 0.6) { Own [ignores the groups above] } }, Gone [alpha 0] { Lost }, Plain
    auto& faded = Box("Faded", {0, 0}, {100, 100});
    auto& group = faded.AddComponent<engine::UiGroupAlpha>();
    // Group alpha multiplies the colour's own: Child paints at 0.5 x 0.6 = 0.3. Own ignores the
    // groups above and stays at 100, with its left edge at 0 + 10 + 20 = 30.
    group.SetAlpha(0.5f);
    auto& child = Box(faded, "Child", {0, 0}, {10, 0}, {10, 10});
    child.GetComponent<engine::UiImage>()->SetColor({1, 1, 1, 0.6f});
    auto& own = Box(child, "Own", {0, 0}, {20, 0}, {10, 10});
    own.AddComponent<engine::UiGroupAlpha>().SetIgnoreParentGroups(true);
    auto& gone = Box("Gone", {300, 0}, {10, 10});
    // At alpha 0 the subtree is skipped, not painted with "alpha 0": neither Gone at 300 nor Lost
    // inside it may appear in the list.
    gone.AddComponent<engine::UiGroupAlpha>().SetAlpha(0);
    Box(gone, "Lost", {0, 0}, {310, 0}, {10, 10});
    Box("Plain", {400, 0}, {10, 10});

    RecordingPainter painter;
    ui_.SetPainter(&painter);
    Frame();
    EXPECT_EQ(painter.lines,
              (std::vector<std::string>{"canvas Canvas", "sprite 0 alpha 50 fill 100", "sprite 10 alpha 30 fill 100",
                                        "sprite 30 alpha 100 fill 100", "sprite 400 alpha 100 fill 100"}));
    // Switched off, a group fades nothing; its colours were never changed.
    painter.lines.clear();
    group.SetEnabled(false);
    Frame();
    ui_.SetPainter(nullptr);
    EXPECT_EQ(painter.lines,
              (std::vector<std::string>{"canvas Canvas", "sprite 0 alpha 100 fill 100", "sprite 10 alpha 60 fill 100",
                                        "sprite 30 alpha 100 fill 100", "sprite 400 alpha 100 fill 100"}));
    EXPECT_FLOAT_EQ(child.GetComponent<engine::UiImage>()->GetColor().a, 0.6f);
}

TEST_F(PaintingTest, OneCanvasPaintsWhatItsLastLayoutFoundWithTheGraphicsSwitchesOfNow) {
    auto& view = Box("View", {200, 0}, {100, 100});
    // Here the rectangle itself does the clipping, with no scroll view on the object.
    view.GetComponent<engine::UiRect>()->SetClipsChildren(true);
    Box(view, "Inside", {0, 0}, {0, 0}, {10, 10});
    auto& second = scene_->CreateObject("Second");
    second.AddComponent<engine::Canvas>();
    auto& lone = Box(second, "Lone", {0, 0}, {50, 0}, {10, 10});
    // No painter is set yet; the frame is run for its layout, which the PaintCanvas calls below
    // rely on.
    Frame();

    RecordingPainter painter;
    ui_.PaintCanvas(painter, *canvas_);
    ui_.PaintCanvas(painter, *second.GetComponent<engine::Canvas>());
    // Switched off after the layout and with no new frame: the canvas is still announced, but its
    // sprite is gone. The last "canvas Second" therefore stands alone.
    lone.GetComponent<engine::UiImage>()->SetEnabled(false);
    ui_.PaintCanvas(painter, *second.GetComponent<engine::Canvas>());
    EXPECT_EQ(painter.lines, (std::vector<std::string>{"canvas Canvas", "sprite 200 alpha 100 fill 100", "clip 200",
                                                       "sprite 200 alpha 100 fill 100", "unclip", "canvas Second",
                                                       "sprite 50 alpha 100 fill 100", "canvas Second"}));

    // A canvas shown since the last layout is painted from its objects as they stand.
    auto& third = scene_->CreateObject("Third");
    auto& late = third.AddComponent<engine::Canvas>();
    Box(third, "Late", {0, 0}, {70, 0}, {10, 10});
    painter.lines.clear();
    // No layout has reached this canvas, so the box still has its left edge at 0. The frame below
    // places it at 70, and the same call then paints it there.
    ui_.PaintCanvas(painter, late);
    EXPECT_EQ(painter.lines, (std::vector<std::string>{"canvas Third", "sprite 0 alpha 100 fill 100"}));
    Frame();
    painter.lines.clear();
    ui_.PaintCanvas(painter, late);
    EXPECT_EQ(painter.lines, (std::vector<std::string>{"canvas Third", "sprite 70 alpha 100 fill 100"}));
}

}  // namespace

namespace {

/// Keeps the texture of every draw.
class TextureRecorder final : public engine::Renderer {
public:
    glm::ivec2 TargetSize() const override { return {1920, 1080}; }
    void Clear(engine::Color) override {}
    // Only the texture matters to the test, so vertices, indices and blend are dropped.
    void DrawTriangles(const engine::Texture* texture, std::span<const engine::Vertex>, std::span<const int>,
                       engine::Blend) override {
        textures.push_back(texture);
    }
    void PushClip(engine::RectI) override {}
    void PopClip() override {}
    void PushTarget(engine::Texture&) override {}
    void PopTarget() override {}
    engine::Image ReadPixels() override { return {}; }
    std::vector<const engine::Texture*> textures;
};

// The painter keeps the fonts it has drawn with: each text must still be drawn in the font that it names.
TEST_F(PaintingTest, EachTextIsDrawnInItsOwnFontOrTheDefault) {
    engine::AssetStore store(GREYFEN_CONTENT_DIR);
    // The store learns to load fonts here, before the painter and the Get calls below ask it for
    // one.
    engine::Font::RegisterLoader(store);
    TextureRecorder renderer;
    engine::RendererPainter painter(renderer, store, "fonts/Play-Regular.ttf");
    // No frame runs in this test, so the canvas gets its window size by hand.
    canvas_->SetWindowSize({1920, 1080});
    const engine::Texture& play = engine::AtlasTexture(*store.Get<engine::Font>("fonts/Play-Regular.ttf"));
    const engine::Texture& mono = engine::AtlasTexture(*store.Get<engine::Font>("fonts/DejaVuSansMono.ttf"));
    // The order is part of the test: it comes back to a font after another one was drawn, so a
    // painter that held on to its last font would fail.
    for (const std::string_view font : {"", "fonts/DejaVuSansMono.ttf", "", "fonts/Play-Regular.ttf",
                                        "fonts/DejaVuSansMono.ttf", "fonts/Nothing.ttf"}) {
        SCOPED_TRACE(font);
        renderer.textures.clear();
        painter.BeginCanvas(*canvas_);
        painter.DrawText(
            {.text = "Flesh", .rect = {{0, 0}, {400, 100}}, .color = engine::Color::White(), .font = font});
        painter.EndCanvas(*canvas_);
        if (font == "fonts/Nothing.ttf") {
            EXPECT_TRUE(renderer.textures.empty());  // a font that cannot be loaded draws nothing
            EXPECT_EQ(TakeErrors().size(), 1u);
            continue;
        }
        // Without this an empty list would pass, as the loop below would have nothing to compare.
        ASSERT_FALSE(renderer.textures.empty());
        for (const engine::Texture* texture : renderer.textures)
            EXPECT_EQ(texture, font == "fonts/DejaVuSansMono.ttf" ? &mono : &play);
    }
}

}  // namespace
