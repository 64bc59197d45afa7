#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The panel that builds a shelter object on an empty spot.
class ConstructObjectCreator : public engine::Component {
public:
    static void Describe(engine::Schema<ConstructObjectCreator>&) {}

    /// The empty spot to build on.
    void SetCurrentEmptyObject(ConstructObjectDataContainer* emptyObject) { current = emptyObject; }
    engine::Ref<ConstructObjectDataContainer> current;
};

}  // namespace greyfen
