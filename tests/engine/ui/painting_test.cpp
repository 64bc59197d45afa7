#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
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
        lines.push_back("sprite " + std::to_string(int(draw.rect.min.x)) + " alpha " +
                        std::to_string(int(draw.color.a * 100)) + " fill " +
                        std::to_string(int(draw.fillAmount * 100)));
    }
    void DrawText(const engine::UiTextDraw& draw) override {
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
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(0.25f);
    auto& view = Box("View", {200, 0}, {100, 100});
    view.AddComponent<engine::ScrollView>();
    auto& inside = Box(view, "Inside", {0, 0}, {0, 0}, {10, 10});
    inside.AddComponent<engine::UiText>().SetText("<b>");
    auto& disabled = Box("Disabled", {400, 0}, {100, 100});
    disabled.AddComponent<engine::Button>().SetInteractable(false);
    Box("Hidden", {500, 0}, {10, 10}).SetActive(false);
    Box(overlay, "Top", {0, 0}, {600, 0}, {10, 10});

    RecordingPainter painter;
    ui_.SetPainter(&painter);
    Frame();
    ui_.SetPainter(nullptr);
    EXPECT_EQ(painter.lines, (std::vector<std::string>{
                                 "canvas Canvas", "sprite 10 alpha 100 fill 25", "sprite 200 alpha 100 fill 100",
                                 "clip 200", "sprite 200 alpha 100 fill 100", "text <b>", "unclip",
                                 "sprite 400 alpha 50 fill 100", "canvas Overlay", "sprite 600 alpha 100 fill 100"}));
}

TEST_F(PaintingTest, OneCanvasPaintsWhatItsLastLayoutFoundWithTheGraphicsSwitchesOfNow) {
    auto& view = Box("View", {200, 0}, {100, 100});
    view.GetComponent<engine::UiRect>()->SetClipsChildren(true);
    Box(view, "Inside", {0, 0}, {0, 0}, {10, 10});
    auto& second = scene_->CreateObject("Second");
    second.AddComponent<engine::Canvas>();
    auto& lone = Box(second, "Lone", {0, 0}, {50, 0}, {10, 10});
    Frame();

    RecordingPainter painter;
    ui_.PaintCanvas(painter, *canvas_);
    ui_.PaintCanvas(painter, *second.GetComponent<engine::Canvas>());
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
    ui_.PaintCanvas(painter, late);
    EXPECT_EQ(painter.lines, (std::vector<std::string>{"canvas Third", "sprite 0 alpha 100 fill 100"}));
    Frame();
    painter.lines.clear();
    ui_.PaintCanvas(painter, late);
    EXPECT_EQ(painter.lines, (std::vector<std::string>{"canvas Third", "sprite 70 alpha 100 fill 100"}));
}

}  // namespace
