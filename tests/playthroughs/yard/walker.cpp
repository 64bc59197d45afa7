#include "playthroughs/yard/walker.h"

#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

#include <glm/geometric.hpp>

namespace yard {

namespace {
// Below this sideways share of the push the doll keeps facing the way it faced.
constexpr float kTurnShare = 0.05f;
}  // namespace

bool YardWalker::Running() const { return runButton_ && runButton_->Pressed(); }

void YardWalker::Start() {
    engine::Scene& scene = Owner().GetScene();
    if (auto* object = scene.Find(stickPath_)) stick_ = object->GetComponent<engine::Joystick>();
    if (auto* object = scene.Find(runButtonPath_)) runButton_ = object->GetComponent<engine::Button>();
    body_ = Owner().GetComponent<engine::Rigidbody>();
    animator_ = Owner().GetComponent<engine::Animator>();
    Face(false);
}

void YardWalker::FixedUpdate() {
    const glm::vec2 direction = stick_ ? stick_->Direction() : glm::vec2(0, 0);
    const bool moving = glm::length(direction) > 0;
    if (body_) body_->SetVelocity(direction * (Running() ? runSpeed_ : walkSpeed_));
    if (animator_) animator_->SetBool("isMove", moving);
    if (direction.x < -kTurnShare) Face(true);
    if (direction.x > kTurnShare) Face(false);
}

void YardWalker::Face(bool left) {
    facingLeft_ = left;
    if (rig_) rig_->SetLocalScale({left ? -1.0f : 1.0f, 1.0f});
    // Mirrored, the elbows must bend the other way round to stay behind the hands.
    for (auto* arm : Owner().GetComponents<engine::TwoBoneIk>()) arm->SetFlipped(!left);
}

}  // namespace yard
