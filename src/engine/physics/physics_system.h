#pragma once

#include "engine/physics/collision_matrix.h"
#include "engine/scene/engine.h"

#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld;
class SceneObject;

/// Steps the physics worlds in the engine's fixed step, after the components' FixedUpdate: the default
/// world of the scenes first, then the small worlds of enabled PhysicsWorldRoots in the order they were
/// enabled. It holds the collision matrix that every world uses.
class PhysicsSystem final : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The engine's physics, added on first use when the application has not added it.
    static PhysicsSystem& Of(Engine& engine);
    /// The world of an object: that of the nearest PhysicsWorldRoot above it, or the default one.
    static std::shared_ptr<PhysicsWorld> WorldFor(SceneObject& object);

    PhysicsWorld& DefaultWorld() { return *defaultWorld_; }
    std::shared_ptr<PhysicsWorld> SharedDefaultWorld() { return defaultWorld_; }

    const CollisionMatrix& Matrix() const { return matrix_; }
    void SetMatrix(const CollisionMatrix& matrix);

    void FixedStep() override;

    // Used by PhysicsWorldRoot.
    void AddSmallWorld(const std::shared_ptr<PhysicsWorld>& world);
    void RemoveSmallWorld(const PhysicsWorld& world);

private:
    CollisionMatrix matrix_;
    std::shared_ptr<PhysicsWorld> defaultWorld_;
    std::vector<std::weak_ptr<PhysicsWorld>> smallWorlds_;
};

}  // namespace engine
