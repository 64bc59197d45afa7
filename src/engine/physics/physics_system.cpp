/*
 * Keeps one shared default world and a list of weakly held small worlds, hands an object the world
 * it belongs to, and steps them all by the same fixed time. Each world has its own copy of the
 * collision matrix, written by SetMatrix for those present and by AddSmallWorld for a newcomer.
 * The list does not keep a small world alive; expired entries are dropped after the step.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_root.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"

#include <algorithm>

namespace engine {

PhysicsSystem::PhysicsSystem() : defaultWorld_(std::make_shared<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<PhysicsSystem>()) return *system;
    return engine.AddSystem<PhysicsSystem>();
}

std::shared_ptr<PhysicsWorld> PhysicsSystem::WorldFor(SceneObject& object) {
    // With a count of 0 the climb through the object's parents is spared.
    if (PhysicsWorldRoot::Count() > 0)
        if (auto* root = object.GetComponentInParent<PhysicsWorldRoot>()) return root->SharedWorld();
    return Of(Engine::Current()).SharedDefaultWorld();
}

void PhysicsSystem::SetMatrix(const CollisionMatrix& matrix) {
    matrix_ = matrix;
    defaultWorld_->SetMatrix(matrix);
    for (const auto& weak : smallWorlds_)
        if (auto world = weak.lock()) world->SetMatrix(matrix);
}

void PhysicsSystem::FixedStep() {
    defaultWorld_->Step(Time::fixedDeltaTime);
    // A step's listeners may enable or disable roots: step over a copy.
    const auto worlds = smallWorlds_;
    for (const auto& weak : worlds)
        if (auto world = weak.lock()) world->Step(Time::fixedDeltaTime);
    std::erase_if(smallWorlds_, [](const auto& weak) { return weak.expired(); });
}

void PhysicsSystem::AddSmallWorld(const std::shared_ptr<PhysicsWorld>& world) {
    // A world that joins later has missed the earlier SetMatrix calls.
    world->SetMatrix(matrix_);
    smallWorlds_.push_back(world);
}

void PhysicsSystem::RemoveSmallWorld(const PhysicsWorld& world) {
    std::erase_if(smallWorlds_, [&](const auto& weak) {
        auto locked = weak.lock();
        // Expired entries go along with the one asked for.
        return !locked || locked.get() == &world;
    });
}

}  // namespace engine
