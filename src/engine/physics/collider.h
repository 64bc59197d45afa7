#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

/// One piece of a collider's outline in its object's own frame (offset included, before the object's scale).
struct ShapePiece {
    enum class Kind { circle, polygon, chain };
    Kind kind = Kind::polygon;
    std::vector<glm::vec2> points;  ///< the centre of a circle; the corners of a polygon; the line of a chain
    float radius = 0;
};

/// A shape of its object in the physics world. Without a Rigidbody on its object or a parent it is static.
/// A trigger does not push: it reports what overlaps it to the TriggerListeners of both sides.
class Collider : public Component {
public:
    static void Describe(Schema<Collider>& schema) {
        schema.Optional("offset", &Collider::offset_);
        schema.Optional("isTrigger", &Collider::isTrigger_);
        schema.Optional("friction", &Collider::friction_);
    }

    ~Collider() override;

    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    float Friction() const { return friction_; }
    void SetFriction(float friction);

    /// The body that carries it, or nullptr when it is static or not in a world.
    Rigidbody* AttachedRigidbody() const;
    /// The world it is in while enabled, or nullptr.
    PhysicsWorld* World() const { return world_.get(); }
    /// Colliders made earlier have smaller numbers; results that tie are listed in this order.
    std::uint64_t CreationIndex() const { return creationIndex_; }

    /// Its outline in its object's frame.
    virtual std::vector<ShapePiece> Shape() const = 0;
    /// Its outline in the world as convex polygons, circles as polygons of the given number of sides and
    /// lines as thin strips.
    std::vector<std::vector<glm::vec2>> WorldPolygons(int circleSides = 16) const;

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    /// Shapes changed: the world builds them again.
    void Rebuild();

private:
    friend class PhysicsWorld;

    glm::vec2 offset_{0, 0};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    std::uint64_t creationIndex_;
    std::shared_ptr<PhysicsWorld> world_;
    physics_detail::ColliderState* state_ = nullptr;
};

}  // namespace engine
