#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// A container left in the world that the player opens by walking up to it; it may be locked.
class DropContainer : public engine::Component {
public:
    static void Describe(engine::Schema<DropContainer>&) {}
};

}  // namespace greyfen
