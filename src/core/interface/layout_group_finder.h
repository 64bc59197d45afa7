#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class LayoutGroup;
}

namespace greyfen {

/// Collects the layout groups of every loaded scene, for looking them over.
class LayoutGroupFinder final : public engine::Component {
public:
    static void Describe(engine::Schema<LayoutGroupFinder>& schema) {
        schema.Action("FindAllLayoutGroups", &LayoutGroupFinder::FindAllLayoutGroups);
    }

    /// Every row, then every column, then every grid layout of the loaded scenes, hidden ones included.
    void FindAllLayoutGroups();

    std::vector<engine::Ref<engine::LayoutGroup>> foundLayoutGroups;
};

}  // namespace greyfen
