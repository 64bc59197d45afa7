/*
 * Holds a body's settings and passes them on to its physics world while it is in one. Setters
 * store the value before they call the world, so a change made without a world stays in the field.
 * Velocities are read from the world when there is one and from the fields otherwise.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->DetachBody(*this, false);
}

void Rigidbody::OnEnable() {
    world_ = PhysicsSystem::WorldFor(Owner());
    world_->AttachBody(*this);
}

void Rigidbody::OnDisable() {
    if (!world_) return;
    // Read while world_ is still set; after the move below, Velocity() would return the old stored
    // value and the body's last motion would be lost.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    // The local pointer keeps the world alive through DetachBody() even if this was its last
    // owner, while world_ is already empty.
    auto world = std::move(world_);
    world->DetachBody(*this, true);
}

void Rigidbody::SetType(BodyType type) {
    bodyType_ = type;
    if (world_) world_->RefreshBody(*this);
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    if (world_) world_->RefreshBody(*this);
}

void Rigidbody::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (world_) world_->RefreshBody(*this);
}

void Rigidbody::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (world_) world_->RefreshBody(*this);
}

void Rigidbody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (world_) world_->RefreshBody(*this);
}

glm::vec2 Rigidbody::Velocity() const { return world_ ? world_->BodyVelocity(*this) : velocity_; }

void Rigidbody::SetVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (world_) world_->SetBodyVelocity(*this, velocity);
}

float Rigidbody::AngularVelocity() const { return world_ ? world_->BodyAngularVelocity(*this) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (world_) world_->SetBodyAngularVelocity(*this, degreesPerSecond);
}

// Without a world the force is dropped, not stored for later.
void Rigidbody::AddForce(glm::vec2 force) {
    if (world_) world_->AddBodyForce(*this, force);
}

void Rigidbody::MovePosition(glm::vec2 position) {
    if (world_)
        world_->MoveBody(*this, position);
    else
        Owner().SetPosition(position);
}

}  // namespace engine
