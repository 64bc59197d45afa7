// The supply-drop window keeps its own size under the PDA's tabs on every shape of screen, from 4:3 to 21:9, so
// that its goods fill it rather than its top half or its left side.
#include "engine/assets/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "support/screen_shapes.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class ShopWindowLayoutTest : public testing_support::ShippedLayoutTest {
protected:
    ShopWindowLayoutTest() {
        auto& canvas = scene_->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRect>().Stretch();
        shop_ = &engine::Instantiate("templates/shop/premium_shop.json", canvas);
    }

    const engine::CanvasRect& RectOf(std::string_view path) {
        return shop_->Find(path)->GetComponent<engine::UiRect>()->Rect();
    }

    engine::SceneObject* shop_ = nullptr;
};

TEST_F(ShopWindowLayoutTest, TheWindowKeepsItsSizeUnderTheTabsAndHoldsItsGoods) {
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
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
