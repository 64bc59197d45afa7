#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Marks the object that carries the build's record in the menu; it does nothing by itself.
class BuildInfoUpdater final : public engine::Component {
public:
    static void Describe(engine::Schema<BuildInfoUpdater>&) {}
};

}  // namespace greyfen
