/*
 * Creates a private physics world on first demand and registers it with the physics system while
 * the component is enabled. World() and OnEnable() both go through SharedWorld(), so they share
 * one instance.
 */
#include "engine/physics/physics_world_root.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorldRoot::PhysicsWorldRoot() { ++count_; }

PhysicsWorldRoot::~PhysicsWorldRoot() { --count_; }

std::shared_ptr<PhysicsWorld> PhysicsWorldRoot::SharedWorld() {
    if (!world_) {
        world_ = std::make_shared<PhysicsWorld>();
        // The schema binds the field itself, not the setter, so a loaded value of zero or less
        // falls back to 1 here.
        world_->SetFrame(Owner(), unitsPerMetre_ > 0 ? unitsPerMetre_ : 1.0f);
        world_->SetGravity(gravity_);
        if (Engine::Exists()) world_->SetMatrix(PhysicsSystem::Of(Engine::Current()).Matrix());
    }
    return world_;
}

void PhysicsWorldRoot::SetUnitsPerMetre(float units) {
    // Written as a negation so that NaN is refused too.
    if (!(units > 0) || (world_ && world_->BodyCount() > 0)) return;
    unitsPerMetre_ = units;
    if (world_) {
        world_->SetFrame(Owner(), units);
        world_->SetGravity(gravity_);
    }
}

PhysicsWorld& PhysicsWorldRoot::World() { return *SharedWorld(); }

void PhysicsWorldRoot::OnEnable() { PhysicsSystem::Of(Engine::Current()).AddSmallWorld(SharedWorld()); }

void PhysicsWorldRoot::OnDisable() {
    if (world_) PhysicsSystem::Of(Engine::Current()).RemoveSmallWorld(*world_);
}

}  // namespace engine
