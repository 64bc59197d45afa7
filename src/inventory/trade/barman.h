#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The bartender of the bar hub (its unit carries this component).
class Barman : public engine::Component {
public:
    static void Describe(engine::Schema<Barman>&) {}
};

}  // namespace greyfen
