// The new-character panel covers the menu on every shape of screen, from 4:3 to 21:9, and its columns stay in the
// middle of its frame: a tall screen leaves room above and below them alike, not an empty strip at the bottom.
#include "engine/assets/scene_file_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_rect.h"
#include "support/screen_shapes.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class CreationPanelLayoutTest : public testing_support::ShippedLayoutTest {
protected:
    CreationPanelLayoutTest() : scenes_(assets_) { engine_.Scenes().SetBuilder(scenes_.AsSceneBuilder()); }

    engine::SceneFileBuilder scenes_;
};

TEST_F(CreationPanelLayoutTest, TheColumnsStayInTheMiddleOfTheFrame) {
    auto load = engine_.Scenes().Load("Menu");
    for (int frame = 0; frame < 600 && !load->Done(); ++frame) Frame();
    ASSERT_TRUE(load->Done() && !load->Failed());
    engine::SceneObject* panel = load->Result()->Find("Menu/Panels/CreateCharacterPanel");
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    Frame();
    const auto rect = [&](std::string_view path) -> const engine::CanvasRect& {
        return (path.empty() ? panel : panel->Find(path))->GetComponent<engine::UiRect>()->Rect();
    };
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        const engine::CanvasRect& frame = rect("");
        EXPECT_NEAR(frame.max.y - frame.min.y, s.canvas.y - 60, 0.01);  // it covers the menu
        const float middle = (frame.min.y + frame.max.y) / 2;
        for (const char* column : {"Left", "Centre", "Right"}) {
            EXPECT_NEAR(rect(column).max.y - middle, 360, 0.01) << column;  // where 16:9 has it
            EXPECT_LT(rect(column).max.y, rect("TitleBar").min.y) << column;
        }
        EXPECT_NEAR(rect("Choosers").max.y - middle, -130, 0.01);
        EXPECT_GT(rect("Choosers").min.y, frame.min.y);
    }
}

}  // namespace
}  // namespace greyfen
