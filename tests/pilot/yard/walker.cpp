/*
 * Turns the stick's direction into the body's velocity, the animator's flag and the rig's facing,
 * once each physics step. The start looks up the controls by path and the parts on its own object;
 * each may be absent, and the step then goes without it. The rig is mirrored only when the side
 * changes.
 */
#include "pilot/yard/walker.h"

#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace yard {

namespace {
// Below this sideways share of the push the doll keeps facing the way it faced.
constexpr float kTurnShare = 0.05f;
}  // namespace

void FaceRig(engine::SceneObject& body, engine::SceneObject* rig, bool left) {
    // The scale is set outright, not multiplied, so repeated calls for one side change nothing; a
    // rig scaled otherwise loses that scale.
    if (rig) rig->SetLocalScale({left ? -1.0f : 1.0f, 1.0f});
    for (auto* arm : body.GetComponents<engine::TwoBoneIk>()) arm->SetFlipped(!left);
}

bool YardWalker::Running() const { return runButton_ && runButton_->Pressed(); }

void YardWalker::Start() {
    engine::Scene& scene = Owner().GetScene();
    if (auto* object = scene.Find(stickPath_)) stick_ = object->GetComponent<engine::Joystick>();
    if (auto* object = scene.Find(runButtonPath_)) runButton_ = object->GetComponent<engine::Button>();
    body_ = Owner().GetComponent<engine::Rigidbody>();
    animator_ = Owner().GetComponent<engine::Animator>();
    // Brings rig and arms in line with the initial facingLeft_ of false, since the step mirrors
    // them only on a change.
    FaceRig(Owner(), rig_.Get(), false);
}

void YardWalker::FixedUpdate() {
    const glm::vec2 direction = stick_ ? stick_->Direction() : glm::vec2(0, 0);
    const bool moving = glm::length(direction) > 0;
    // The push's length scales the speed: half a push at walk speed 3 gives 1.5. A stick at rest
    // sets zero velocity, which stops the body even with the run button held.
    if (body_) body_->SetVelocity(direction * (Running() ? runSpeed_ : walkSpeed_));
    if (animator_) animator_->SetBool("isMove", moving);
    // A push of (-0.04, 1) keeps the present facing, one of (-0.06, 1) turns the doll left.
    if (std::abs(direction.x) > kTurnShare && (direction.x < 0) != facingLeft_) {
        facingLeft_ = direction.x < 0;
        FaceRig(Owner(), rig_.Get(), facingLeft_);
    }
}

}  // namespace yard
