#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

class DropContainer;

/// The lock-picking game of a locked container.
class Lockpick : public engine::Component {
public:
    static void Describe(engine::Schema<Lockpick>& schema) {
        schema.Optional("breakLockpickEffect", &Lockpick::breakLockpickEffect);
    }

    /// The container being picked.
    engine::Ref<DropContainer> currentContainer;
    /// The effect shown when a pick breaks.
    engine::Ref<engine::SceneObject> breakLockpickEffect;
};

}  // namespace greyfen
