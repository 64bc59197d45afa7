/*
 * Draws small scenes with a world-space canvas and reads pixels back to check where it lands, how
 * it sorts and whether its text outline shows. The fixture adds the input and UI systems to the
 * engine, and Label builds the one-colour canvas that the two sorting tests set against a sprite
 * at the same spot. Between shots a test changes one thing, a covering sprite, the layer or the
 * outline, and takes a new shot to see its effect. The pixel positions rest on ten pixels to a
 * world unit, with world (0, 0) at pixel (80, 60).
 */
#include "engine/assets/asset_store.h"
#include "engine/input/input_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/world_canvas_renderer.h"

#include <gtest/gtest.h>

#include <limits>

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
        // 40 x 20 canvas units at 10 to the world unit make the 4 x 2 size. Placed at (2, 0), the
        // label spans world x 0 to 4, which is pixels 80 to 120.
        canvas.SetSize({40, 20});
        canvas.SetPixelsPerUnit(10);
        auto& drawable = object.AddComponent<engine::WorldCanvasRenderer>();
        auto& fill = object.CreateChild("Fill");
        fill.AddComponent<engine::UiRect>().Stretch();
        fill.AddComponent<engine::UiImage>().SetColor(color);
        return drawable;
    }

    engine::AssetStore assets_;
    // Must stay declared before ui_: members are initialised in declaration order, and the UI
    // system is built from this reference.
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

TEST_F(WorldCanvasTest, ALabelSortsByItsOwnLayerAgainstAUnitThatSortsAsAGroup) {
    // A fire stands in front of the label's unit: its group's order is the larger. The label's layer decides.
    engine::SortingLayers layers;
    // Later names are drawn in front, so "Overhead" covers "Default" whatever the orders within
    // them.
    layers.names = {"Default", "Overhead"};
    render_.SetSortingLayers(layers);
    auto& fire = scene_->CreateObject("Fire");
    fire.AddComponent<engine::SortingGroup>().SetSortingOrder(std::numeric_limits<int>::max());
    AddSprite("Flame", {2, 0}, Solid(10, 10, kBlue), &fire);
    auto& label = Label({2, 0}, kRed);
    // The lowest order there is, against the group's highest: on a shared layer the label has to
    // lose, so its win below can come only from the layer.
    label.SetOrderInLayer(std::numeric_limits<int>::min());
    EXPECT_EQ(PixelAt(Shot(), 100, 60), ToRgba(kBlue)) << "on the fire's layer, behind it";
    label.SetSortingLayer("Overhead");
    EXPECT_EQ(PixelAt(Shot(), 100, 60), ToRgba(kRed)) << "on a layer in front, over it";
}

TEST_F(WorldCanvasTest, ATextOutlineRimsTheLettersSoThatLightTextReadsOverLightGround) {
    engine::Font::RegisterLoader(assets_);
    AddSprite("Flame", {0, 0}, Solid(160, 120, engine::Color::White()));  // the whole view
    auto& label = scene_->CreateObject("Label");
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.SetSpace(engine::CanvasSpace::world);
    canvas.SetSize({100, 40});
    canvas.SetPixelsPerUnit(10);
    auto& drawable = label.AddComponent<engine::WorldCanvasRenderer>();
    drawable.SetOrderInLayer(1);
    auto& name = label.CreateChild("Name");
    name.AddComponent<engine::UiRect>().Stretch();
    auto& text = name.AddComponent<engine::UiText>();
    text.SetText("Marta");
    text.SetSize(24);
    text.SetWrap(false);
    text.SetColor(engine::Color::White());
    // Takes a fresh shot on each call and counts pixels whose red channel is under 128. Red alone
    // is enough, as the scene is white apart from the near-grey rim.
    const auto darkPixels = [&] {
        const engine::Image image = Shot();
        int dark = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (PixelAt(image, x, y)[0] < 128) ++dark;
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0) << "white on white, without a rim: nothing to read";
    drawable.SetTextOutline(engine::Color{0.08f, 0.09f, 0.1f, 0.8f});
    EXPECT_GT(darkPixels(), 40) << "the rim draws the letters' shape";
}

}  // namespace
