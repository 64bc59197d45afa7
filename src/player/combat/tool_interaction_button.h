#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The button that reloads the tool in hand.
class ToolInteractionButton : public engine::Component {
public:
    static void Describe(engine::Schema<ToolInteractionButton>&) {}
};

}  // namespace greyfen
