// The bar's entrance as the content builds it in front of the bar: its doormen stand in front of the
// building's wall, and their speech bubbles sit just over their heads.
#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

class BarEntranceLookTest : public testing_support::EngineTest {
protected:
    BarEntranceLookTest() : assets_(GREYFEN_CONTENT_DIR) {
        greyfen::RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        engine_.ProjectContext().Bind(assets_);
    }

    engine::AssetStore assets_;
};

/// The top of what the object and its shown children draw.
float TopOf(const engine::SceneObject& object) {
    float top = std::numeric_limits<float>::lowest();
    for (const auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (sprite->GetSprite())
            if (const auto bounds = sprite->WorldBounds()) top = std::max(top, bounds->max.y);
    return top;
}

TEST_F(BarEntranceLookTest, TheDoormenStandInFrontOfTheBarWithTheirBubblesJustOverTheirHeads) {
    // As Sector14 has them: the building's foot at (0, -141), its door one unit in front.
    engine::TemplateBuilder templates(assets_);
    engine::SceneObject& bar =
        templates.Instantiate("templates/world/sector14/bar_building.json", *scene_, glm::vec2{0, -141});
    engine::SceneObject& entrance = templates.Instantiate("templates/bar/bar_entry.json", *scene_, glm::vec2{0, -142});
    Advance(0.1);
    const auto* wall = bar.GetComponent<engine::SortingGroup>();
    ASSERT_NE(wall, nullptr);
    for (const char* name : {"Guard", "Bouncer"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* doorman = entrance.Find(std::string(name) + "/Doll");
        ASSERT_NE(doorman, nullptr);
        const auto* group = doorman->GetComponent<engine::SortingGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->SortingLayer(), wall->SortingLayer());
        EXPECT_GT(group->SortingOrder(), wall->SortingOrder());  // drawn after the wall: in front of it

        // The bubble grows upward from the canvas's bottom edge, where its tail points at the head.
        engine::SceneObject* speech = entrance.Find(std::string(name) + "/Bubble");
        ASSERT_NE(speech, nullptr);
        const auto* canvas = speech->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float bubbleFoot = canvas->CanvasToWorld({canvas->Bounds().max.x / 2, 0}).y;
        const float head = TopOf(*doorman);
        EXPECT_GT(bubbleFoot, head);
        EXPECT_LT(bubbleFoot, head + 0.25f);
    }
}

}  // namespace
