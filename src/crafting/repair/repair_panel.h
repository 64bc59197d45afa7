#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The repair window of the repair NPC.
class RepairPanel : public engine::Component {
public:
    static void Describe(engine::Schema<RepairPanel>&) {}
};

}  // namespace greyfen
