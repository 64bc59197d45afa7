#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// A point that a humanoid's upper body turns toward.
class AimTarget : public engine::Component {
public:
    /// How far ahead of its owner the point runs, in units.
    float Distance = 5;
    /// How fast it gets there (a factor a second).
    float Speed = 10;
    /// A point between the owner and the aim point; the camera follows the player's one.
    engine::Ref<engine::SceneObject> SubTarget;
    /// The unit that this point belongs to.
    engine::Ref<engine::SceneObject> EntityTransform;

    static void Describe(engine::Schema<AimTarget>& schema);
};

}  // namespace greyfen
