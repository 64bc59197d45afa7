/*
 * Loads scenes from files through the engine's scene manager and follows the build frame by frame.
 * The fixture sets a SceneFileBuilder as the manager's scene builder, so Load returns a handle at
 * once and the calls to Frame carry the build forward. The handle then tells whether the load is
 * done or failed and gives the scene.
 */
#include "engine/assets/scene_file_builder.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/test_components.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Paint;

class SceneFileBuilderTest : public testing_support::EngineTest {
protected:
    SceneFileBuilderTest()
        : store_(GREYFEN_TEST_DATA_DIR "/content_good"), scenes_(store_, testing_support::TestRegistry()) {
        testing_support::AddPictureLoader(store_);
        engine_.Scenes().SetBuilder(scenes_.AsSceneBuilder());
    }

    // Must stay before scenes_, whose constructor is given this store.
    engine::AssetStore store_;
    engine::SceneFileBuilder scenes_;
};

TEST_F(SceneFileBuilderTest, BuildsTheObjectsOfTheFileAndOfItsMap) {
    int maps = 0;
    scenes_.onMap = [&](const engine::TileMap& map, engine::Scene&) {
        ++maps;
        EXPECT_EQ(map.tileLayers.size(), 1u);
    };
    // One object a frame stretches the build over several frames, so that the loop below sees it
    // unfinished.
    scenes_.objectsPerFrame = 1;
    auto load = engine_.Scenes().Load("yard");  // names are matched without regard to case
    // The limit of ten frames turns a load that never ends into a failed assertion instead of a
    // hanging test.
    for (int frame = 0; frame < 10 && !load->Done(); ++frame) {
        EXPECT_LT(load->Progress(), 1.0f);
        Frame();
    }
    ASSERT_TRUE(load->Done());
    ASSERT_FALSE(load->Failed());
    EXPECT_EQ(maps, 1);
    engine::Scene& yard = *load->Result();
    ASSERT_EQ(yard.RootCount(), 3u);
    EXPECT_EQ(yard.Root(0).Name(), "Doll");
    EXPECT_EQ(yard.Root(0).Position(), glm::vec2(1, -1));
    EXPECT_EQ(yard.Root(1).GetComponent<Paint>()->tint, "yellow");
    engine::SceneObject& birch = yard.Root(2);
    EXPECT_EQ(birch.Name(), "Birch");
    EXPECT_EQ(birch.Position(), glm::vec2(2, -1));
    EXPECT_FLOAT_EQ(birch.Rotation(), -90);
    EXPECT_EQ(birch.GetComponent<Paint>()->tint, "silver");
    EXPECT_TRUE(birch.ActiveInHierarchy());
}

TEST_F(SceneFileBuilderTest, ASceneUnloadedWhileItIsBuiltEndsItsBuildAndFailsItsLoad) {
    scenes_.objectsPerFrame = 1;
    auto first = engine_.Scenes().Load("yard", engine::LoadMode::additive);
    Frame();
    // The test needs a load that is still under way; had it ended within one frame, nothing would
    // be left to break off.
    ASSERT_FALSE(first->Done());
    // A single load unloads every other scene, the one still being built too, which is gone a frame later.
    auto second = engine_.Scenes().Load("yard", engine::LoadMode::single);
    for (int frame = 0; frame < 10 && !second->Done(); ++frame) Frame();
    ASSERT_TRUE(second->Done());
    EXPECT_FALSE(second->Failed());
    // A load that is broken off still becomes done, so code that waits for Done does not wait
    // forever.
    EXPECT_TRUE(first->Done());
    EXPECT_TRUE(first->Failed());
    EXPECT_EQ(second->Result()->RootCount(), 3u);
}

TEST_F(SceneFileBuilderTest, AFaultyOrMissingSceneFailsItsLoadWithTheFault) {
    auto load = engine_.Scenes().Load("Nowhere");
    Frame();
    EXPECT_TRUE(load->Failed());
    // The caller sees just Failed; the reason arrives as one logged error, which TakeErrors
    // collects.
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no scene file for \"Nowhere\""), std::string::npos);
}

}  // namespace
