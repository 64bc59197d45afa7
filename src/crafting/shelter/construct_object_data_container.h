#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// A spot of the shelter and the object built on it.
class ConstructObjectDataContainer : public engine::Component {
public:
    static void Describe(engine::Schema<ConstructObjectDataContainer>&) {}
};

}  // namespace greyfen
