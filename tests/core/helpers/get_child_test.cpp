#include "core/helpers/get_child.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace greyfen {
namespace {

using testing_support::EngineTest;

// Root: A (with a deep "Target" under A/B), then a direct "Target", then C.
TEST_F(EngineTest, FindChildSearchesDirectChildrenOrEachSubtreeDepthFirst) {
    engine::SceneObject& root = scene_->CreateObject("Root");
    engine::SceneObject& a = root.CreateChild("A");
    engine::SceneObject& deep = a.CreateChild("B").CreateChild("Target");
    engine::SceneObject& direct = root.CreateChild("Target");
    root.CreateChild("C");

    EXPECT_EQ(GetChild::FindChild(root, "Target", false), &direct);
    EXPECT_EQ(GetChild::FindChild(root, "Target", true), &deep);
    EXPECT_EQ(GetChild::FindChild(root, "B", false), nullptr);
    EXPECT_EQ(GetChild::FindChild(root, "A", true), &a);  // a child's own name before its descendants
    EXPECT_EQ(GetChild::FindChild(root, "Root", true), nullptr);
    EXPECT_EQ(GetChild::FindChild(deep, "Target", true), nullptr);
}

}  // namespace
}  // namespace greyfen
