#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The fishing game.
class FishingController : public engine::Component {
public:
    static void Describe(engine::Schema<FishingController>&) {}
};

}  // namespace greyfen
