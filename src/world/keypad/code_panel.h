#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The code keypad of a locked door.
class CodePanel : public engine::Component {
public:
    static void Describe(engine::Schema<CodePanel>&) {}
};

}  // namespace greyfen
