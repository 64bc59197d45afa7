#include "engine/ui/column_layout.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/row_layout.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::CanvasRect;
using engine::UiRect;

class LayoutTest : public ui_testing::UiTest {
protected:
    const CanvasRect& RectOf(engine::SceneObject& object) { return object.GetComponent<UiRect>()->Rect(); }
    /// Lays out now and names the objects of the canvases laid out, in drawing order.
    std::vector<std::string> ShownCanvases() {
        ui_.Layout();
        std::vector<std::string> shown;
        for (const engine::Canvas* canvas : ui_.Canvases()) shown.push_back(canvas->Owner().Name());
        return shown;
    }
};

TEST_F(LayoutTest, AnchoredControlsKeepTheirCornersFromFourThreeToTwentyOneNine) {
    // Stick at the lower left, fire at the lower right, map at the upper right, a bar stretched along the top.
    auto& stick = Box(*canvasObject_, "Stick", {0, 0}, {40, 40}, {300, 300});
    auto& fire = Box(*canvasObject_, "Fire", {1, 0}, {-40, 40}, {200, 200});
    auto& map = Box(*canvasObject_, "Map", {1, 1}, {-20, -20}, {88, 88});
    auto& bar = canvasObject_->CreateChild("Bar");
    auto& barRect = bar.AddComponent<UiRect>();
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSize({-40, 60});  // 20 in from each side

    struct Case {
        glm::ivec2 window;
        glm::vec2 canvas;
    };
    for (const Case& c : {Case{{1600, 1200}, {1920, 1440}}, Case{{1920, 1080}, {1920, 1080}},
                          Case{{1280, 720}, {1920, 1080}}, Case{{2560, 1080}, {2560, 1080}}}) {
        input_.SetWindowSize(c.window);
        ui_.Layout();
        SCOPED_TRACE(c.window.x);
        EXPECT_EQ(RectOf(stick), (CanvasRect{{40, 40}, {340, 340}}));
        EXPECT_EQ(RectOf(fire), (CanvasRect{{c.canvas.x - 240, 40}, {c.canvas.x - 40, 240}}));
        EXPECT_EQ(RectOf(map), (CanvasRect{c.canvas - glm::vec2(108, 108), c.canvas - glm::vec2(20, 20)}));
        EXPECT_EQ(RectOf(bar), (CanvasRect{{20, c.canvas.y - 60}, {c.canvas.x - 20, c.canvas.y}}));
        // The window point of a control maps back onto it: what a finger there hits.
        EXPECT_EQ(ui_.Raycast(*ui_.WindowPointOf(fire)), &fire);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentAndItsScale) {
    auto& panel = Box(*canvasObject_, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& corner = Box(panel, "Corner", {1, 1}, {-10, -10}, {50, 50});
    ui_.Layout();
    EXPECT_EQ(RectOf(panel), (CanvasRect{{760, 440}, {1160, 640}}));
    EXPECT_EQ(RectOf(corner), (CanvasRect{{1100, 580}, {1150, 630}}));

    panel.SetLocalScale({1.5f, 1.5f});  // as the stick grows with its size setting
    ui_.Layout();
    EXPECT_EQ(RectOf(panel), (CanvasRect{{660, 390}, {1260, 690}}));
    EXPECT_EQ(RectOf(corner), (CanvasRect{{1170, 600}, {1245, 675}}));
}

TEST_F(LayoutTest, RowsAndColumnsPlaceShownChildrenInOrder) {
    auto& row = Box(*canvasObject_, "Row", {0, 0}, {0, 0}, {500, 100});
    auto& layout = row.AddComponent<engine::RowLayout>();
    layout.SetSpacing(10);
    layout.SetPadding({5, 5, 10, 10});
    layout.SetAlignment(engine::UiAlign::middleCenter);
    auto& a = Box(row, "A", {0, 0}, {0, 0}, {100, 40});
    auto& hidden = Box(row, "Hidden", {0, 0}, {0, 0}, {100, 40});
    auto& b = Box(row, "B", {0, 0}, {0, 0}, {60, 80});
    hidden.SetActive(false);
    ui_.Layout();
    // 100 + 10 + 60 = 170 wide, centred in 490: starts at 5 + 160.
    EXPECT_EQ(RectOf(a), (CanvasRect{{165, 30}, {265, 70}}));
    EXPECT_EQ(RectOf(b), (CanvasRect{{275, 10}, {335, 90}}));

    layout.SetControlSize(true, true);  // share the width, fill the height
    ui_.Layout();
    EXPECT_EQ(RectOf(a), (CanvasRect{{5, 10}, {245, 90}}));
    EXPECT_EQ(RectOf(b), (CanvasRect{{255, 10}, {495, 90}}));

    auto& column = Box(*canvasObject_, "Column", {0, 0}, {1000, 0}, {200, 400});
    column.AddComponent<engine::ColumnLayout>().SetSpacing(20);
    auto& first = Box(column, "First", {0, 0}, {0, 0}, {100, 50});
    auto& second = Box(column, "Second", {0, 0}, {0, 0}, {100, 50});
    ui_.Layout();
    EXPECT_EQ(RectOf(first), (CanvasRect{{1000, 350}, {1100, 400}}));  // top down from the upper left
    EXPECT_EQ(RectOf(second), (CanvasRect{{1000, 280}, {1100, 330}}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
    auto& grid = Box(*canvasObject_, "Grid", {0, 0}, {0, 0}, {330, 400});
    auto& layout = grid.AddComponent<engine::GridLayout>();
    layout.SetCellSize({100, 100});
    layout.SetSpacing({10, 10});
    std::vector<engine::SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Box(grid, "Cell", {0, 0}, {0, 0}, {1, 1}));
    ui_.Layout();
    EXPECT_EQ(layout.ColumnsFor(RectOf(grid), 1), 3);  // 3 x 100 + 2 x 10 = 320 fits in 330
    EXPECT_EQ(RectOf(*cells[0]), (CanvasRect{{0, 300}, {100, 400}}));
    EXPECT_EQ(RectOf(*cells[2]), (CanvasRect{{220, 300}, {320, 400}}));
    EXPECT_EQ(RectOf(*cells[3]), (CanvasRect{{0, 190}, {100, 290}}));

    layout.SetColumns(2);
    ui_.Layout();
    EXPECT_EQ(RectOf(*cells[4]), (CanvasRect{{0, 80}, {100, 180}}));
}

// The shown canvases are kept in a register rather than looked for over every object: it must follow them as
// they are shown, hidden, switched, moved in the tree and destroyed, and keep the tree's order among equals.
TEST_F(LayoutTest, TheCanvasesLaidOutFollowTheTreeAsItChanges) {
    auto& first = scene_->CreateObject("First");
    auto& firstCanvas = first.AddComponent<engine::Canvas>();
    auto& second = scene_->CreateObject("Second");
    auto& secondCanvas = second.AddComponent<engine::Canvas>();
    auto& holder = scene_->CreateObject("Holder");
    const auto names = [&] { return ShownCanvases(); };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"Canvas", "First", "Second"}));
    second.SetSiblingIndex(0);
    EXPECT_EQ(names(), (Names{"Second", "Canvas", "First"}));
    first.SetActive(false);
    EXPECT_EQ(names(), (Names{"Second", "Canvas"}));
    first.SetActive(true);
    EXPECT_EQ(names(), (Names{"Second", "Canvas", "First"}));
    firstCanvas.SetEnabled(false);
    EXPECT_EQ(names(), (Names{"Second", "Canvas"}));
    firstCanvas.SetEnabled(true);
    canvasObject_->SetParent(&holder);  // now after First, under the last root
    EXPECT_EQ(names(), (Names{"Second", "First", "Canvas"}));
    auto& inner = Box(first, "Inner", {0, 0}, {0, 0}, {10, 10});
    inner.AddComponent<engine::Canvas>();  // a canvas inside another is part of it
    auto& late = scene_->CreateObject("Late");
    late.AddComponent<engine::Canvas>();
    EXPECT_EQ(names(), (Names{"Second", "First", "Canvas", "Late"}));
    secondCanvas.SetSortOrder(1);
    EXPECT_EQ(names(), (Names{"First", "Canvas", "Late", "Second"}));
    first.Destroy();
    Frame();
    EXPECT_EQ(names(), (Names{"Canvas", "Late", "Second"}));
}

// Whether a canvas lies inside another is kept from layout to layout: it must follow a canvas made above it, an
// outer canvas going, and moves into and out of another canvas.
TEST_F(LayoutTest, ACanvasIsPartOfAnotherExactlyWhileItLiesInside) {
    auto& holder = scene_->CreateObject("Holder");
    auto& middle = holder.CreateChild("Middle");
    auto& inner = middle.CreateChild("Inner");
    inner.AddComponent<engine::Canvas>();
    const auto names = [&] { return ShownCanvases(); };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"Canvas", "Inner"}));
    auto& outer = holder.AddComponent<engine::Canvas>();  // above it, two levels up
    EXPECT_EQ(names(), (Names{"Canvas", "Holder"}));
    outer.Destroy();  // going: no longer counts, though it is still there this frame
    EXPECT_EQ(names(), (Names{"Canvas", "Inner"}));
    Frame();
    middle.SetParent(canvasObject_);
    EXPECT_EQ(names(), (Names{"Canvas"}));
    middle.SetParent(nullptr);
    EXPECT_EQ(names(), (Names{"Canvas", "Inner"}));
    inner.SetActive(false);
    holder.AddComponent<engine::Canvas>();  // made while the inner one is hidden
    inner.SetActive(true);
    middle.SetParent(&holder);
    EXPECT_EQ(names(), (Names{"Canvas", "Holder"}));
}

class EarlyCanvasTest : public testing_support::EngineTest {};

TEST_F(EarlyCanvasTest, CanvasesShownBeforeTheInterfaceExistedAreLaidOut) {
    auto& canvas = scene_->CreateObject("Early").AddComponent<engine::Canvas>();
    auto& input = engine_.AddSystem<engine::InputSystem>(engine_);
    auto& ui = engine_.AddSystem<engine::UiSystem>(engine_, input);
    ui.Layout();
    EXPECT_EQ(ui.Canvases(), std::vector<engine::Canvas*>{&canvas});
}

}  // namespace
