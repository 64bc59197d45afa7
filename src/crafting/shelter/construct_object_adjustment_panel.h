#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The panel that upgrades or removes a shelter object.
class ConstructObjectAdjustmentPanel : public engine::Component {
public:
    static void Describe(engine::Schema<ConstructObjectAdjustmentPanel>&) {}

    /// The object that the panel works on.
    void SetCurrentWorkbench(ConstructObjectDataContainer* constructObject) { current = constructObject; }
    engine::Ref<ConstructObjectDataContainer> current;
};

}  // namespace greyfen
