#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

/// How a body moves: pushed by forces and contacts, moved only by its velocity, or not at all.
enum class BodyType { dynamic, kinematic, static_ };

template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<BodyType, const char*> values[] = {
        {BodyType::dynamic, "dynamic"}, {BodyType::kinematic, "kinematic"}, {BodyType::static_, "static"}};
};

/// Makes its object a body of its physics world. The colliders of the object and of its children (up to a
/// child with a body of its own) are its shapes. After each fixed step the body moves its object; setting the
/// object's position or rotation moves the body there at the next step, as a teleport.
class Rigidbody final : public Component {
public:
    static void Describe(Schema<Rigidbody>& schema) {
        schema.Optional("bodyType", &Rigidbody::bodyType_);
        schema.Optional("mass", &Rigidbody::mass_);
        schema.Optional("linearDamping", &Rigidbody::linearDamping_);
        schema.Optional("angularDamping", &Rigidbody::angularDamping_);
        schema.Optional("fixedRotation", &Rigidbody::fixedRotation_);
        schema.Optional("velocity", &Rigidbody::velocity_);
    }

    ~Rigidbody() override;

    BodyType Type() const { return bodyType_; }
    void SetType(BodyType type);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    /// Units per second, in the world.
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// A force for the next fixed step (mass times units per second squared); dynamic bodies only.
    void AddForce(glm::vec2 force);
    /// Moves the body to the position during the next fixed step, sweeping through what lies between, as a
    /// kinematic body is meant to be moved.
    void MovePosition(glm::vec2 position);

    /// The world it is in while enabled, or nullptr.
    PhysicsWorld* World() const { return world_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    BodyType bodyType_ = BodyType::dynamic;
    float mass_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    glm::vec2 velocity_{0, 0};  ///< as authored, and while not in a world
    float angularVelocity_ = 0;

    std::shared_ptr<PhysicsWorld> world_;
    physics_detail::BodyState* state_ = nullptr;
};

}  // namespace engine
