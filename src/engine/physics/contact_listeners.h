#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Collider;

/// Implemented by a component that wants to hear of trigger overlaps of the colliders of its object, or of
/// the colliders that its object's body carries. Enter comes on the first fixed step of an overlap, Stay on
/// every later step while it lasts, Exit when it ends: the shapes part, either side is moved away, hidden,
/// disabled or destroyed. Only enabled components of shown objects hear it.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// One side's view of a touch between two solid colliders.
struct Collision {
    Collider& collider;  ///< the listener's own collider
    Collider& other;
    glm::vec2 point{0, 0};   ///< a point of contact in the world (zero on exit)
    glm::vec2 normal{0, 0};  ///< points from the other collider towards this one (zero on exit)
};

/// Like TriggerListener, for solid colliders that touch.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
