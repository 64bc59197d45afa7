/*
 * Turns one body part toward an aim point by writing its local rotation, and eases it back to rest
 * with a tween. Rotate takes the angle from SignedAimAngle, cuts it to the window with Limit and
 * covers most of the remaining way in one call. Rotate and RotateToDefault both kill restTween
 * first, so that an older return does not fight the new motion.
 */
#include "player/aim/aim_object.h"

#include "core/helpers/angles.h"
#include "engine/animation/tween_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/combat/active_tool.h"

#include <algorithm>
#include <cmath>

namespace greyfen {
namespace {

constexpr float kDegrees = 57.29578f;

}  // namespace

void AimObject::OnCreate() { defaultRotation = Owner().Rotation(); }

void AimObject::Init(HumanAim& controller) { objectController = &controller; }

float AimObject::SignedAimAngle(glm::vec2 direction, glm::vec2 right) {
    // Facing left, the direction is mirrored so that the window reads the same on both sides.
    const glm::vec2 w = direction.x >= 0 ? direction : glm::vec2{-direction.x, direction.y};
    const float lengths = std::hypot(w.x, w.y) * std::hypot(right.x, right.y);
    float a = 0;
    // Without a usable length a stays 0 instead of dividing by zero; the clamp keeps rounding
    // errors inside the range of acos.
    if (lengths >= 1e-15f) a = std::acos(std::clamp((w.x * right.x + w.y * right.y) / lengths, -1.0f, 1.0f)) * kDegrees;
    const float s = w.x * right.y - w.y * right.x;
    // Direction (1, 1) against right (1, 0) gives s = -1 and returns +45; (-1, 1) is mirrored and
    // returns the same.
    return s < 0 ? a : -a;
}

float AimObject::Limit(float angle, glm::vec2 window, float offset) {
    const float min = window.x + offset;
    const float max = window.y + offset;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void AimObject::Rotate(const AimTarget& target) {
    engine::SceneObject& part = Owner();
    restTween.Kill();
    if (auto* follow = followObject.Get(); follow && ActiveTool::Singleton()) part.SetPosition(follow->Position());
    const HumanAim* controller = objectController.Get();
    const glm::vec2 t = target.Owner().Position();
    const glm::vec2 q = controller ? controller->Owner().Position() : part.Position();
    if (t.x == 0 && t.y == 0) {
        part.SetLocalRotation(cachedValue);
        return;
    }
    const glm::vec2 v{t.x - q.x + yOffset.x, t.y - q.y + yOffset.y};
    const float controllerAngle = (controller ? controller->Owner().Rotation() : 0.0f) / kDegrees;
    const glm::vec2 r{std::cos(controllerAngle), std::sin(controllerAngle)};
    float h = SignedAimAngle(v, r);
    // Must be stored before the turn: a target at exactly (0, 0) puts this value back.
    cachedValue = part.LocalRotation();
    // The z of the world rotation as a quaternion, taken as degrees.
    float o = std::sin(part.Rotation() / kDegrees / 2) * kDegrees;
    // At a world rotation of 30 degrees o is about 14.8; with the target on the right the window
    // {-100, 40} becomes {-114.8, 25.2}.
    if (v.x > 0) o = -o;
    h = Limit(h, anglesLimiter, o);
    const float current = part.LocalRotation();
    // A frame of 0.016 s covers 91.6% of the remaining angle; the cap prevents overshoot from 0.1
    // s on.
    const float factor = std::min(1.0f, engine::Engine::Current().GetTime().deltaTime + 0.9f);
    part.SetLocalRotation(current + DeltaAngle(current, -h) * factor);
}

void AimObject::RotateToDefault(HumanAim& controller) {
    objectController = &controller;
    restTween.Kill();
    engine::Tween& tween = engine::TweenSystem::Of().Rotate(Owner(), defaultRotation, 1);
    // HumanAim::SetCanRotate sets isDefaulted just after starting this tween, so later updates
    // leave the position alone.
    tween.OnUpdate([this] {
        const HumanAim* aim = objectController.Get();
        if (aim && !aim->isDefaulted)
            if (auto* follow = followObject.Get()) Owner().SetPosition(follow->Position());
    });
    restTween = tween;
}

void AimObject::Describe(engine::Schema<AimObject>& schema) {
    schema.Optional("anglesLimiter", &AimObject::anglesLimiter);
    schema.Optional("followObject", &AimObject::followObject);
    schema.Optional("yOffset", &AimObject::yOffset);
}

}  // namespace greyfen
