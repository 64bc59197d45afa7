#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {

class SceneObject;

/// Bends a two-bone limb (an arm: upper arm, forearm, hand) so that its end reaches a target, after the
/// animators of the frame. The lower bone lies below the upper one and the effector below the lower one.
/// Unflipped, the middle joint bends to the left of the line from the upper bone to the target (counter-
/// clockwise, as seen in the world); flipped, to the right. Out of reach, the limb points straight at the
/// target.
class TwoBoneIk final : public Component {
public:
    static void Describe(Schema<TwoBoneIk>& schema) {
        schema.Required("upper", &TwoBoneIk::upper);
        schema.Required("lower", &TwoBoneIk::lower);
        schema.Required("effector", &TwoBoneIk::effector);
        schema.Required("target", &TwoBoneIk::target);
        schema.Optional("flip", &TwoBoneIk::flip);
    }

    bool Flipped() const { return flip; }
    void SetFlipped(bool flipped) { flip = flipped; }

    /// Turns the two bones; the animation step calls it every frame.
    void Solve();

    Ref<SceneObject> upper;
    Ref<SceneObject> lower;
    Ref<SceneObject> effector;
    Ref<SceneObject> target;
    bool flip = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
