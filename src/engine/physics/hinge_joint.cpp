/*
 * Keeps a hinge attached to its object's world while enabled and passes changed settings on. A new
 * anchor or connected body detaches the joint and attaches it again, while motor and limit changes
 * only refresh it. Without a world the setters just store, and the next enable attaches with those
 * values.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

HingeJoint::~HingeJoint() {
    if (world_) world_->DetachJoint(*this);
}

void HingeJoint::OnEnable() {
    world_ = PhysicsSystem::WorldFor(Owner());
    world_->AttachJoint(*this);
}

void HingeJoint::OnDisable() {
    if (!world_) return;
    // world_ is empty before the detach runs, and the local pointer holds the world until it is
    // done.
    auto world = std::move(world_);
    world->DetachJoint(*this);
}

void HingeJoint::Refresh() {
    if (world_) world_->RefreshJoint(*this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    if (world_) {
        // Another body means another joint.
        world_->DetachJoint(*this);
        world_->AttachJoint(*this);
    }
}

void HingeJoint::SetAnchor(glm::vec2 anchor) {
    anchor_ = anchor;
    if (world_) {
        world_->DetachJoint(*this);
        world_->AttachJoint(*this);
    }
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    Refresh();
}

void HingeJoint::SetMotor(HingeMotor motor) {
    motorSpeed_ = motor.speed;
    maxMotorTorque_ = motor.maxTorque;
    Refresh();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    Refresh();
}

void HingeJoint::SetLimits(float lowerAngle, float upperAngle) {
    lowerAngle_ = lowerAngle;
    // Keeps the lower limit at or below the upper by raising the upper: (30, 10) is stored as 30
    // and 30.
    upperAngle_ = upperAngle < lowerAngle ? lowerAngle : upperAngle;
    Refresh();
}

float HingeJoint::JointAngle() const { return world_ ? world_->JointAngle(*this) : 0.0f; }

float HingeJoint::JointSpeed() const { return world_ ? world_->JointSpeed(*this) : 0.0f; }

}  // namespace engine
