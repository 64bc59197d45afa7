/*
 * Refills one list with three scene searches, one for each concrete layout kind, so a new run
 * replaces the earlier result.
 */
#include "core/interface/layout_group_finder.h"

#include "engine/scene/engine.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/row_layout.h"

namespace greyfen {
namespace {

template <class Kind>
void Collect(std::vector<engine::Ref<engine::LayoutGroup>>& found) {
    for (Kind* group : engine::Engine::Current().Scenes().FindComponents<Kind>(true)) found.emplace_back(group);
}

}  // namespace

void LayoutGroupFinder::FindAllLayoutGroups() {
    // Without this, a second run would list the groups of the first one again.
    foundLayoutGroups.clear();
    Collect<engine::RowLayout>(foundLayoutGroups);
    Collect<engine::ColumnLayout>(foundLayoutGroups);
    Collect<engine::GridLayout>(foundLayoutGroups);
}

}  // namespace greyfen
