// Labels over units that stand close together are stacked so that none prints over another.
#include "ui/labels/label_spacing.h"

#include "engine/assets/asset_store.h"
#include "engine/input/input_system.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/world_canvas_renderer.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using Box = LabelSpacing::Box;

constexpr int kUnit = 0;  // stands for a unit that a bar and a label share

struct Case {
    std::string name;
    std::vector<Box> boxes;
    std::vector<float> raises;
};

TEST(LabelSpacingTest, OverlappingLabelsAreStackedAndOthersKeepTheirPlace) {
    const std::vector<Case> cases = {
        {"apart", {{0, 0, 1, 2}, {5, 0, 1, 2}}, {0, 0}},
        {"side by side but narrow", {{0, 0, 1, 0.9f}, {2, 0, 1, 0.9f}}, {0, 0}},
        {"one over the other", {{0, 0, 1, 2}, {1, 0, 1, 2}}, {0, 1}},
        {"three on one spot", {{0, 0, 1, 2}, {0, 0, 1, 2}, {0, 0, 1, 2}}, {0, 1, 2}},
        // The label lower on the screen keeps its place, whatever the order they come in.
        {"the lower stays", {{0, 0.5f, 1, 2}, {0.5f, 0, 1, 2}}, {0.5f, 0}},
        // A lifted label lifts the next one in its way, and one that meets both goes over both.
        {"pushed on", {{0, 0, 1, 2}, {0, 0.2f, 1, 2}, {3, 1.1f, 1, 2}}, {0, 0.8f, 0.9f}},
        {"over two", {{0, 0, 1, 2}, {3, 0.1f, 1, 2}, {1.5f, 0.2f, 1, 2}}, {0, 0.9f, 1.8f}},
        {"just touching", {{0, 0, 1, 2}, {4, 0, 1, 2}, {0, 1, 1, 2}}, {0, 0, 0}},
        // A bar never moves, though it stands higher: the label that meets it goes over it, and over the label
        // that it then meets.
        {"over a bar", {{0, 0, 1, 2}, {0, 0.5f, 0.3f, 2, true}}, {0.8f, 0}},
        {"over a bar and on", {{0, 0, 1, 2}, {0, 0.5f, 0.3f, 2, true}, {0, 0.9f, 1, 2}}, {0.8f, 0, 0.9f}},
        {"beside a bar", {{0, 0, 1, 2}, {5, 0.5f, 0.3f, 2, true}}, {0, 0}},
        // The labels of a bar's own unit keep the place authored around it.
        {"its own unit's bar", {{0, 0, 1, 2, false, &kUnit}, {0, 0.5f, 0.3f, 2, true, &kUnit}}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<float> raises = LabelSpacing::Raises(c.boxes);
        ASSERT_EQ(raises.size(), c.raises.size()) << c.name;
        for (std::size_t i = 0; i < raises.size(); ++i)
            EXPECT_NEAR(raises[i], c.raises[i], 1e-5f) << c.name << " " << i;
    }
}

/// Labels in a scene, stacked by the component from the widths that their texts take in the font they are drawn in.
class LabelSpacingSceneTest : public testing_support::EngineTest {
protected:
    LabelSpacingSceneTest()
        : assets_(GREYFEN_CONTENT_DIR),
          input_(engine_.AddSystem<engine::InputSystem>(engine_)),
          ui_(engine_.AddSystem<engine::UiSystem>(engine_, input_)) {
        engine::Font::RegisterLoader(assets_);
        engine_.ProjectContext().Bind(assets_);
        scene_->CreateObject("Spacing").AddComponent<LabelSpacing>().gap = 0;
    }

    /// A one-line label of 400 x 60 canvas units, 40 to a world unit, its text centred.
    engine::Canvas& Label(glm::vec2 position, const std::string& shown) {
        auto& object = scene_->CreateObject("Label");
        object.SetPosition(position);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSpace(engine::CanvasSpace::world);
        canvas.SetSize({400, 60});
        canvas.SetPixelsPerUnit(40);
        canvas.SetSortingLayer("Overhead");
        object.AddComponent<engine::WorldCanvasRenderer>();
        auto& line = object.CreateChild("Line");
        line.AddComponent<engine::UiRect>().Stretch();
        auto& text = line.AddComponent<engine::UiText>();
        text.SetText(shown);
        text.SetSize(kSize);
        return canvas;
    }

    /// The width of a line in world units, as the labels' default font draws it.
    float WorldWidth(const std::string& shown) {
        const auto font = assets_.Get<engine::Font>("fonts/Play-Regular.ttf");
        engine::TextOptions options;
        options.size = kSize;
        return engine::MeasureText(*font, engine::ParseRichText(shown), options).x / 40;
    }

    static constexpr float kSize = 30;
    engine::AssetStore assets_;
    engine::InputSystem& input_;
    engine::UiSystem& ui_;
};

TEST_F(LabelSpacingSceneTest, LabelsAreStackedByTheWidthTheirLettersTake) {
    struct Spaced {
        const char* name;
        std::string shown;
        float apart;  ///< of the line's width, how far the two labels' middles stand apart
        bool stacked;
    };
    // A line of wide letters reaches further than a count of its letters suggests, one of narrow letters less;
    // tags take no room.
    const Spaced cases[] = {
        {"wide letters that meet", "WWWWWWWW", 0.95f, true},
        {"wide letters apart", "WWWWWWWW", 1.05f, false},
        {"narrow letters that meet", "iiiiiiii", 0.95f, true},
        {"narrow letters apart", "iiiiiiii", 1.05f, false},
        {"tags left out", "<color=#ff0000>Lv. 4</color>", 1.05f, false},
        {"Cyrillic", "Жужжащий Шмель", 0.95f, true},
    };
    for (const Spaced& c : cases) {
        SCOPED_TRACE(c.name);
        const float width = WorldWidth(c.shown);
        ASSERT_GT(width, 0);
        engine::Canvas& left = Label({0, 0}, c.shown);
        engine::Canvas& right = Label({c.apart * width, 0}, c.shown);
        Frame();  // the interface meets the new canvases
        Frame();
        EXPECT_FLOAT_EQ(left.WorldShift().y, 0);
        if (c.stacked)
            EXPECT_GT(right.WorldShift().y, 0);
        else
            EXPECT_FLOAT_EQ(right.WorldShift().y, 0);
        left.Owner().Destroy();
        right.Owner().Destroy();
        Frame();
    }
}

TEST_F(LabelSpacingSceneTest, ALabelIsStackedByTheWidthOfWhatItShowsNow) {
    // Two labels of narrow letters stand just apart; each change to the texts below makes them meet or part.
    const float width = WorldWidth("iiiiiiii");
    engine::Canvas& left = Label({0, 0}, "iiiiiiii");
    engine::Canvas& right = Label({1.05f * width, 0}, "iiiiiiii");
    auto texts = [](engine::Canvas& canvas) { return canvas.Owner().GetComponentsInChildren<engine::UiText>(); };
    auto stacked = [&] {
        Frame();
        return right.WorldShift().y > 0;
    };
    Frame();  // the interface meets the new canvases
    EXPECT_FALSE(stacked());
    for (engine::UiText* text : texts(left)) text->SetText("WWWWWWWW");
    EXPECT_TRUE(stacked()) << "wider letters";
    for (engine::UiText* text : texts(left)) text->SetText("iiiiiiii");
    EXPECT_FALSE(stacked()) << "the narrow letters again";
    for (engine::UiText* text : texts(right)) text->SetSize(2 * kSize);
    EXPECT_TRUE(stacked()) << "a larger size";
    for (engine::UiText* text : texts(right)) text->SetSize(kSize);
    EXPECT_FALSE(stacked()) << "the size again";
}

}  // namespace
}  // namespace greyfen
