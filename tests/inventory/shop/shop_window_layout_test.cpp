// The supply-drop window keeps its own size under the PDA's tabs on every shape of screen, from 4:3 to 21:9, so
// that its goods fill it rather than its top half or its left side.
#include "engine/assets/instantiate.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/shipped_content.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class ShopWindowLayoutTest : public testing_support::ShippedItemsTest {
protected:
    ShopWindowLayoutTest()
        : input_(engine_.AddSystem<engine::InputSystem>(engine_)),
          ui_(engine_.AddSystem<engine::UiSystem>(engine_, input_)) {
        auto& canvas = scene_->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRect>().Stretch();
        shop_ = &engine::Instantiate("templates/shop/premium_shop.json", canvas);
    }

    const engine::CanvasRect& RectOf(std::string_view path) {
        return shop_->Find(path)->GetComponent<engine::UiRect>()->Rect();
    }

    engine::InputSystem& input_;
    engine::UiSystem& ui_;
    engine::SceneObject* shop_ = nullptr;
};

TEST_F(ShopWindowLayoutTest, TheWindowKeepsItsSizeUnderTheTabsAndHoldsItsGoods) {
    struct Shape {
        glm::ivec2 window;
        glm::vec2 canvas;
    };
    for (const Shape& s :
         {Shape{{1024, 768}, {1920, 1440}}, Shape{{1280, 720}, {1920, 1080}}, Shape{{2400, 1080}, {2400, 1080}}}) {
        SCOPED_TRACE(s.window.x);
        input_.SetWindowSize(s.window);
        ui_.Layout();
        const engine::CanvasRect& panel = RectOf("Panel");
        EXPECT_FLOAT_EQ(panel.max.x - panel.min.x, 1824);
        EXPECT_FLOAT_EQ(panel.max.y - panel.min.y, 864);
        EXPECT_FLOAT_EQ(panel.max.y, s.canvas.y - 128);                 // under the tabs, as at 16:9
        EXPECT_FLOAT_EQ(panel.min.x + panel.max.x, s.canvas.x);         // centred
        for (const char* part : {"Panel/Supplies", "Panel/Weapons"}) {  // the goods lie inside
            const engine::CanvasRect& rect = RectOf(part);
            EXPECT_GE(rect.min.x, panel.min.x) << part;
            EXPECT_LE(rect.max.x, panel.max.x) << part;
            EXPECT_GE(rect.min.y, panel.min.y) << part;
            EXPECT_LE(rect.max.y, panel.max.y) << part;
        }
    }
}

}  // namespace
}  // namespace greyfen
