#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointState;
}

/// A motor of a hinge: its speed in degrees per second (counter-clockwise) and the most torque it may use.
struct HingeMotor {
    float speed = 0;
    float maxTorque = 10000;
};

/// Pins the body of its object to a connected body (or to the world when there is none) at an anchor, so
/// that it can only turn about it; a motor may turn it, limits may stop it. The joint holds while both bodies
/// are enabled, in the same world, and comes back when they are again.
class HingeJoint final : public Component {
public:
    static void Describe(Schema<HingeJoint>& schema) {
        schema.Optional("connectedBody", &HingeJoint::connectedBody_);
        schema.Optional("anchor", &HingeJoint::anchor_);
        schema.Optional("useMotor", &HingeJoint::useMotor_);
        schema.Optional("motorSpeed", &HingeJoint::motorSpeed_);
        schema.Optional("maxMotorTorque", &HingeJoint::maxMotorTorque_);
        schema.Optional("useLimits", &HingeJoint::useLimits_);
        schema.Optional("lowerAngle", &HingeJoint::lowerAngle_);
        schema.Optional("upperAngle", &HingeJoint::upperAngle_);
    }

    ~HingeJoint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// In its object's frame.
    glm::vec2 Anchor() const { return anchor_; }
    void SetAnchor(glm::vec2 anchor);

    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    HingeMotor Motor() const { return {motorSpeed_, maxMotorTorque_}; }
    void SetMotor(HingeMotor motor);

    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    /// Degrees, relative to how the bodies stood when the joint was made.
    void SetLimits(float lowerAngle, float upperAngle);
    float LowerAngle() const { return lowerAngle_; }
    float UpperAngle() const { return upperAngle_; }

    /// The turn of the body about the hinge since the joint was made, in degrees, and its speed in degrees
    /// per second; 0 while the joint is not made.
    float JointAngle() const;
    float JointSpeed() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Refresh();

    Ref<Rigidbody> connectedBody_;
    glm::vec2 anchor_{0, 0};
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;

    std::shared_ptr<PhysicsWorld> world_;
    physics_detail::JointState* state_ = nullptr;
};

}  // namespace engine
