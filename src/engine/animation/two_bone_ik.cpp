#include "engine/animation/two_bone_ik.h"

#include "engine/animation/animation_system.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kShortest = 1e-5f;

float AngleOf(glm::vec2 v) { return std::atan2(v.y, v.x); }

float Wrapped(float radians) {
    constexpr float pi = std::numbers::pi_v<float>;
    return std::remainder(radians, 2 * pi);
}

// Turns a bone so that a vector that it carries, now pointing along `current`, points at `wanted` (radians,
// in the world). A mirrored parent turns its children the other way.
void TurnBone(SceneObject& bone, glm::vec2 current, float wanted) {
    float delta = glm::degrees(Wrapped(wanted - AngleOf(current)));
    if (const SceneObject* parent = bone.Parent()) {
        const glm::vec2 scale = parent->WorldScale();
        if (scale.x * scale.y < 0) delta = -delta;
    }
    bone.SetLocalRotation(bone.LocalRotation() + delta);
}

}  // namespace

void TwoBoneIk::Solve() {
    SceneObject* a = upper.Get();
    SceneObject* b = lower.Get();
    SceneObject* c = effector.Get();
    SceneObject* goal = target.Get();
    if (!a || !b || !c || !goal) return;

    const glm::vec2 root = a->Position();
    const float upperLength = glm::length(b->Position() - root);
    const float lowerLength = glm::length(c->Position() - b->Position());
    if (upperLength < kShortest || lowerLength < kShortest) return;

    const glm::vec2 toGoal = goal->Position() - root;
    const float distance = glm::length(toGoal);
    const float toward = distance < kShortest ? AngleOf(c->Position() - root) : AngleOf(toGoal);
    const float reach =
        std::clamp(distance, std::abs(upperLength - lowerLength) + kShortest, upperLength + lowerLength - kShortest);
    // The law of cosines gives the angle between the upper bone and the line to the target.
    const float cosine =
        (upperLength * upperLength + reach * reach - lowerLength * lowerLength) / (2 * upperLength * reach);
    const float bend = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    TurnBone(*a, b->Position() - root, toward + (flip ? -bend : bend));

    const glm::vec2 joint = b->Position();
    const glm::vec2 toEnd = goal->Position() - joint;
    const float wanted = glm::length(toEnd) < kShortest ? AngleOf(c->Position() - joint) : AngleOf(toEnd);
    TurnBone(*b, c->Position() - joint, wanted);
}

void TwoBoneIk::OnEnable() { AnimationSystem::Of(Engine::Current()).Add(*this); }

void TwoBoneIk::OnDisable() {
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
