#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// A marker that networked objects may carry; it has no state and does nothing.
class NetSerializator final : public engine::Component {
public:
    static void Describe(engine::Schema<NetSerializator>&) {}
};

}  // namespace greyfen
