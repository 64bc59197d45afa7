#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// A trader: a unit that buys and sells (its unit carries this component).
class TraiderNPC : public engine::Component {
public:
    static void Describe(engine::Schema<TraiderNPC>&) {}
};

}  // namespace greyfen
