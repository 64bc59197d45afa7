/*
 * Tests that a bullet pool written as JSON comes to life with its settings and hands out bullets
 * made from the template it names.
 */
#include "player/combat/bullet.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using BulletPoolTest = testing_support::EngineTest;

TEST_F(BulletPoolTest, TheAuthoredPoolSettingsMakeThePoolOfTheBulletTemplate) {
    // The component types must be known by name before the templates below can be built from their
    // "type" keys.
    RegisterAllComponents();
    testing_support::ContentFolder folder;
    folder.Write("templates/bullet.json", R"({"name": "Bullet", "components": [{"type": "Bullet"}]})");
    folder.Write("templates/bullets.json", R"({"components": [{"type": "BulletPool", "bullet": "templates/bullet.json",
        "poolSettings": {"capacity": 3, "type": "Linked", "defultCapacity": 2}}]})");
    engine::AssetStore store{folder.Root()};
    // Bound before the instantiation, because the pool is checked straight after it, with no frame
    // in between.
    engine_.ProjectContext().Bind(store);
    auto* pool = engine::Instantiate("templates/bullets.json", *scene_).GetComponent<BulletPool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->Pool(), nullptr);  // made when the container injects the pool
    EXPECT_EQ(pool->Settings().capacity, 3);
    EXPECT_EQ(pool->Settings().type, PoolType::Linked);
    EXPECT_EQ(pool->Settings().defultCapacity, 2);
    // The pool's own template has no name, so "Bullet" shows that the object was made from the
    // bullet's file.
    EXPECT_EQ(pool->Pool()->Get().Owner().Name(), "Bullet");
}

}  // namespace
}  // namespace greyfen
