#include "engine/assets/asset_store.h"
#include "engine/input/input_system.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_canvas_renderer.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

class WorldCanvasTest : public RenderTest {
protected:
    WorldCanvasTest()
        : assets_(GREYFEN_CONTENT_DIR),
          input_(engine_.AddSystem<engine::InputSystem>(engine_)),
          ui_(engine_.AddSystem<engine::UiSystem>(engine_, input_)) {
        engine_.ProjectContext().Bind(assets_);
    }

    /// A world canvas of 4 x 2 world units centred on a point, filled by one plain image.
    engine::WorldCanvasRenderer& Label(glm::vec2 position, engine::Color color) {
        auto& object = scene_->CreateObject("Label");
        object.SetPosition(position);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSpace(engine::CanvasSpace::world);
        canvas.SetSize({40, 20});
        canvas.SetPixelsPerUnit(10);
        auto& drawable = object.AddComponent<engine::WorldCanvasRenderer>();
        auto& fill = object.CreateChild("Fill");
        fill.AddComponent<engine::UiRect>().Stretch();
        fill.AddComponent<engine::UiImage>().SetColor(color);
        return drawable;
    }

    engine::AssetStore assets_;
    engine::InputSystem& input_;
    engine::UiSystem& ui_;
};

TEST_F(WorldCanvasTest, AWorldCanvasIsDrawnWhereItStandsAndSortsLikeASprite) {
    Label({2, 0}, kRed).SetOrderInLayer(1);
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 100, 60), ToRgba(kRed));  // world (2, 0)
    EXPECT_EQ(PixelAt(image, 60, 60), kBlack);         // world (-2, 0): outside the label

    AddSprite("Cover", {2, 0}, Solid(10, 10, kBlue)).SetOrderInLayer(2);
    EXPECT_EQ(PixelAt(Shot(), 100, 60), ToRgba(kBlue));
}

}  // namespace
