#include "pilot/yard/trigger_counter.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace yard {

void YardTriggerCounter::OnTriggerEnter(engine::Collider& other) {
    if (Counts(other)) ++entries_;
}

void YardTriggerCounter::OnTriggerExit(engine::Collider& other) {
    if (Counts(other)) ++exits_;
}

bool YardTriggerCounter::Counts(const engine::Collider& other) const {
    // A shape on a child of a body belongs to the body's object.
    const engine::Rigidbody* body = other.AttachedRigidbody();
    return (body ? body->Owner() : other.Owner()).Tag() == tag_;
}

}  // namespace yard
