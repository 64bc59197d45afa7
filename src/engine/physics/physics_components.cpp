/*
 * Enters the physics component types in the registry it is given, each under a string equal to its
 * class name.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world_root.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/schema.h"

namespace engine {

// Collider itself has no entry: its Shape is pure virtual, so no object of that type can be made.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CircleCollider>("CircleCollider");
    registry.Register<PolygonCollider>("PolygonCollider");
    registry.Register<EdgeCollider>("EdgeCollider");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<PhysicsWorldRoot>("PhysicsWorldRoot");
}

}  // namespace engine
