#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace greyfen {

class AimTarget;
class HumanAim;

/// A body part that turns toward the aim point within a window of angles (min, max in degrees).
class AimObject : public engine::Component {
public:
    glm::vec2 anglesLimiter{0, -30};
    static constexpr glm::vec2 anglesLimiterDefault{-100, 40};
    static constexpr glm::vec2 anglesLimiterNoWeapon{-60, 10};
    static constexpr glm::vec2 anglesLimiterNoTargetWithWeapon{-80, 40};
    static constexpr glm::vec2 anglesLimiterNoTargetNoWeapon{-40, 30};
    static constexpr glm::vec2 anglesLimiterAlmostNoRotation{-10, 5};

    /// The local rotation before the last turn, in degrees.
    float cachedValue = 0;
    engine::Ref<HumanAim> objectController;
    /// The part sticks to this object while the player holds a tool.
    engine::Ref<engine::SceneObject> followObject;
    /// The rotation in the world when the part was made, in degrees.
    float defaultRotation = 0;
    /// Added to the aim direction.
    glm::vec2 yOffset{0, 0};

    void Init(HumanAim& controller);
    /// Turns the part toward the aim point, limited to the window.
    void Rotate(const AimTarget& target);
    /// Turns the part back to its rest rotation over 1 s.
    void RotateToDefault(HumanAim& controller);

    void SetAngleLimiterDefault() { anglesLimiter = anglesLimiterDefault; }
    void SetAngleLimiterNoWeapon() { anglesLimiter = anglesLimiterNoWeapon; }
    void SetAngleNoTarget() { anglesLimiter = anglesLimiterNoTargetWithWeapon; }
    void SetAlmostNoRotation() { anglesLimiter = anglesLimiterAlmostNoRotation; }
    void SetAngleLimiter(float min, float max) { anglesLimiter = {min, max}; }
    glm::vec2 GetCurrentAngleLimieter() const { return anglesLimiter; }

    /// The signed angle of the aim direction against the controller's right direction (the step before the
    /// window), in degrees: positive above it.
    static float SignedAimAngle(glm::vec2 direction, glm::vec2 right);
    /// Limits an angle to the window moved by an offset: below min + offset it is the minimum, else above
    /// max + offset the maximum, so an inverted window gives its minimum below it and its maximum above.
    static float Limit(float angle, glm::vec2 window, float offset);

    static void Describe(engine::Schema<AimObject>& schema);

protected:
    void OnCreate() override;

private:
    engine::TweenHandle restTween;
};

}  // namespace greyfen
