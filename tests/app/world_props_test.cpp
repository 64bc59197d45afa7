#include "app/game.h"
#include "core/drawing/sorting_tracker.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr const char* kFolder = "templates/world/props";
constexpr std::string_view kGroundDetails = "Ground Details";

class WorldPropsTest : public testing_support::EngineTest {
protected:
    WorldPropsTest() : assets_(GREYFEN_CONTENT_DIR) {
        greyfen::RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        engine_.ProjectContext().Bind(assets_);
    }

    engine::AssetStore assets_;
};

// The world's props stand at their foot: what stands is sorted by the foot's height so that a person walks in
// front of and behind it, and what one bumps into is the footprint at that foot, not the picture above it.
// Flat pieces lie under everything that stands and stop nobody.
TEST_F(WorldPropsTest, EveryPropIsSortedByItsFootAndBumpsOnlyAroundIt) {
    const auto files = assets_.List(kFolder, ".json");
    ASSERT_GE(files.size(), 40u);
    engine::TemplateBuilder templates(assets_);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        engine::SceneObject& prop = templates.Instantiate(file, *scene_, glm::vec2{0, 0});
        const auto* renderer = prop.GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->GetSprite());
        const engine::Sprite& sprite = *renderer->GetSprite();
        const glm::vec2 size = sprite.Size();
        const float left = -size.x * sprite.pivot.x, right = size.x * (1 - sprite.pivot.x);
        const float top = size.y * (1 - sprite.pivot.y);

        const auto colliders = prop.GetComponents<engine::Collider>();
        if (renderer->SortingLayer() == kGroundDetails) {
            EXPECT_FALSE(prop.GetComponent<engine::SortingGroup>());
            EXPECT_TRUE(colliders.empty());
            continue;
        }
        EXPECT_TRUE(prop.GetComponent<engine::SortingGroup>());
        EXPECT_TRUE(prop.GetComponent<greyfen::SortingTracker>());

        float lowest = std::numeric_limits<float>::max();
        bool solid = false;
        for (const engine::Collider* collider : colliders) {
            if (collider->IsTrigger()) continue;  // a bush that sways as one walks through it stops nobody
            solid = true;
            for (const auto& polygon : collider->WorldPolygons())
                for (const glm::vec2 point : polygon) {
                    EXPECT_GE(point.x, left - 0.05f);
                    EXPECT_LE(point.x, right + 0.05f);
                    EXPECT_LE(point.y, top * 0.75f) << "the footprint reaches up into the picture";
                    lowest = std::min(lowest, point.y);
                }
        }
        if (solid) {
            EXPECT_NEAR(lowest, 0, 0.2f) << "the footprint does not start at the foot";
        }
        prop.Destroy();
    }
}

}  // namespace
