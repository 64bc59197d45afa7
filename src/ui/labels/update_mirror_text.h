#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Marks a text that mirrors another; it has no behaviour of its own.
class UpdateMirrorText : public engine::Component {
public:
    static void Describe(engine::Schema<UpdateMirrorText>&) {}
};

}  // namespace greyfen
