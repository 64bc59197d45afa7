#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The tooltip of the item under the finger.
class ItemToolTip : public engine::Component {
public:
    static void Describe(engine::Schema<ItemToolTip>&) {}

    /// Stops following the cooldown display of the slot it shows.
    void UnsubscribeFromCooldown() {}
};

}  // namespace greyfen
