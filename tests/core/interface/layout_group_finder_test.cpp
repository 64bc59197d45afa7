/*
 * Searches a small scene for layout groups and checks which are found and in what order.
 */
#include "core/interface/layout_group_finder.h"
#include "engine/scene/scene.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/row_layout.h"
#include "support/engine_fixture.h"

namespace greyfen {
namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, LayoutGroupFinderCollectsRowsThenColumnsThenGridsHiddenOnesToo) {
    // The groups are created as grid, column, row, the reverse of the expected result, so creation
    // order cannot pass for sorting by kind.
    auto& grid = scene_->CreateObject("Inventory").AddComponent<engine::GridLayout>();
    engine::SceneObject& hidden = scene_->CreateObject("Tabs");
    hidden.SetActive(false);
    auto& column = hidden.AddComponent<engine::ColumnLayout>();
    // The row is hidden through its inactive parent, the column by its own object.
    auto& row = hidden.CreateChild("Buttons").AddComponent<engine::RowLayout>();
    auto& finder = scene_->CreateObject("Finder").AddComponent<LayoutGroupFinder>();

    finder.FindAllLayoutGroups();
    finder.FindAllLayoutGroups();  // a second search replaces the first
    const std::vector<engine::Ref<engine::LayoutGroup>> expected{&row, &column, &grid};
    EXPECT_EQ(finder.foundLayoutGroups, expected);
}

}  // namespace
}  // namespace greyfen
