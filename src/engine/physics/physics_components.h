#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the physics components under their own names: Rigidbody, BoxCollider, CircleCollider,
/// PolygonCollider, EdgeCollider, HingeJoint and PhysicsWorldRoot.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
