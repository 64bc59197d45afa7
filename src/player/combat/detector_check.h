#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Marks the detector's object; it does nothing of its own.
class DetectorCheck : public engine::Component {
public:
    static void Describe(engine::Schema<DetectorCheck>&) {}
};

}  // namespace greyfen
