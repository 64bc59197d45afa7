#pragma once

#include "engine/physics/collision_matrix.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class HingeJoint;
class Rigidbody;
class SceneObject;

namespace physics_detail {
struct BodyState;
struct ColliderState;
struct JointState;
}  // namespace physics_detail

/// What a ray met first, or one of the things it met.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec2 point{0, 0};   ///< in the world
    glm::vec2 normal{0, 0};  ///< of the surface hit; against the ray when the ray starts inside the collider
    float distance = 0;      ///< from the ray's origin; 0 when it starts inside
};

/// A world of bodies and colliders, stepped in the engine's fixed step. The scene has one by default; a
/// PhysicsWorldRoot gives the objects under it a small world of their own that sees nothing of the others.
/// Every position, size and direction given or returned is in the scene's world coordinates. Queries see the
/// world as the last step (or the latest enabling of a collider) left it, and list their results nearest
/// first, then in the order in which the colliders were made. Gravity is zero unless set: the game is seen
/// from above.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);

    const CollisionMatrix& Matrix() const;
    /// Applies at once, also to colliders that touch now.
    void SetMatrix(const CollisionMatrix& matrix);

    /// Stops (or allows again) contacts between two colliders of this world, whatever their layers.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoring(const Collider& a, const Collider& b) const;

    /// Moves bodies whose objects were moved (a teleport), advances the simulation, moves the objects of the
    /// bodies, then tells the listeners of the contacts that began, lasted and ended.
    void Step(float seconds);

    /// Colliders on the mask's layers that overlap the circle.
    std::vector<Collider*> OverlapCircle(glm::vec2 center, float radius, LayerMask mask = kAllLayers) const;
    void OverlapCircle(glm::vec2 center, float radius, LayerMask mask, std::vector<Collider*>& results) const;
    /// Colliders on the mask's layers that overlap the box (its full size, turned by degrees).
    std::vector<Collider*> OverlapBox(glm::vec2 center, glm::vec2 size, float degrees = 0,
                                      LayerMask mask = kAllLayers) const;

    /// The first collider on the mask's layers along the ray; the direction need not be of unit length. A ray
    /// that starts inside a collider hits it at distance 0. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers) const;
    /// Every collider along the ray, once each, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = kAllLayers) const;

    std::size_t BodyCount() const;

    /// Changes whenever what a query sees may have changed: at each step, and when a collider or a body comes,
    /// goes or is rebuilt. Between two changes every query of the same shape has the same answer.
    std::uint64_t Version() const;

private:
    friend class Collider;
    friend class ColliderSet;
    friend class Rigidbody;
    friend class HingeJoint;
    friend class PhysicsWorldRoot;
    struct Impl;

    /// A small world works in the frame of its root object, with a length scale (units per metre) that keeps
    /// the simulation in its comfortable range.
    void SetFrame(SceneObject& root, float unitsPerMetre);
    /// The Rigidbody whose body carries the collider, or nullptr.
    static Rigidbody* CarrierBody(const Collider& collider);

    void AttachBody(Rigidbody& rigidbody);
    /// Hands its colliders back to static bodies when they stay enabled and reattach is true.
    void DetachBody(Rigidbody& rigidbody, bool reattach);
    void RefreshBody(Rigidbody& rigidbody);
    glm::vec2 BodyVelocity(const Rigidbody& rigidbody) const;
    void SetBodyVelocity(Rigidbody& rigidbody, glm::vec2 velocity);
    float BodyAngularVelocity(const Rigidbody& rigidbody) const;
    void SetBodyAngularVelocity(Rigidbody& rigidbody, float degreesPerSecond);
    void AddBodyForce(Rigidbody& rigidbody, glm::vec2 force);
    void MoveBody(Rigidbody& rigidbody, glm::vec2 position);

    void AttachCollider(Collider& collider);
    /// With sendExits, the colliders it overlaps hear that it left, now.
    void DetachCollider(Collider& collider, bool sendExits);
    void RebuildCollider(Collider& collider);

    void AttachJoint(HingeJoint& joint);
    void DetachJoint(HingeJoint& joint);
    void RefreshJoint(HingeJoint& joint);
    float JointAngle(const HingeJoint& joint) const;
    float JointSpeed(const HingeJoint& joint) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
