#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <atomic>
#include <memory>

namespace engine {

class PhysicsWorld;

/// Gives the objects under it (its own included) a small physics world of their own, stepped with the
/// scene's: a mini-game inside a panel. The world works in this object's frame, so moving or scaling the
/// panel does not disturb it, and it sees nothing of the scene's bodies nor they of its.
class PhysicsWorldRoot final : public Component {
public:
    static void Describe(Schema<PhysicsWorldRoot>& schema) {
        schema.Optional("unitsPerMetre", &PhysicsWorldRoot::unitsPerMetre_);
        schema.Optional("gravity", &PhysicsWorldRoot::gravity_);
    }

    PhysicsWorldRoot();
    ~PhysicsWorldRoot() override;

    /// How many roots exist, enabled or not: while none does, every object is in the scene's default world
    /// without looking through its parents.
    static int Count() { return count_.load(std::memory_order_relaxed); }

    /// Made on first use; it lives as long as this component or anything still in it.
    PhysicsWorld& World();
    std::shared_ptr<PhysicsWorld> SharedWorld();

    /// Lengths of this object's frame that make one metre of the simulation (a panel laid out in pixels
    /// wants about 100).
    float UnitsPerMetre() const { return unitsPerMetre_; }
    /// While nothing is in the world yet; later it changes nothing.
    void SetUnitsPerMetre(float units);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float unitsPerMetre_ = 1;
    glm::vec2 gravity_{0, 0};
    std::shared_ptr<PhysicsWorld> world_;
    static inline std::atomic<int> count_{0};
};

}  // namespace engine
