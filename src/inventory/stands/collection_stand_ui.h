#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The window of a weapon stand.
class CollectionStandUI : public engine::Component {
public:
    static void Describe(engine::Schema<CollectionStandUI>&) {}
};

}  // namespace greyfen
