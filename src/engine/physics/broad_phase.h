#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

/// A collider that the broad phase found, with its slot: a small number that stays the collider's while it has
/// shapes in its world, so that a caller may keep what it learns of each collider in a flat table by slot. A slot
/// may pass to another collider once its collider has lost its shapes or gone: a caller that keeps a table tells
/// its entries apart by the collider's CreationIndex.
struct NearCollider {
    Collider* collider = nullptr;
    std::uint32_t slot = 0;
};

/// The first pass of a world's circle queries, for callers that search many circles a frame: every collider
/// of the world that has shapes and whose box may meet the circle, each once and in no set order. What
/// OverlapCircle finds is among them; PhysicsWorld::OverlapCircleAmong tells which, and in the world's order.
///
/// Every world keeps the boxes of its colliders in a grid of square cells, brought up to date at the next search
/// for the colliders that moved, came, went or were rebuilt since: a collider that stays in its cells costs
/// nothing more. The results are good until the world next changes (see PhysicsWorld::Version): a collider in
/// them may be freed once it has.
class BroadPhase {
public:
    static void CollidersNear(const PhysicsWorld& world, glm::vec2 center, float radius,
                              std::vector<NearCollider>& results);

    /// Room around every box, beyond the tolerance of the physics' own tests.
    static constexpr float kMargin = 0.25f;
};

}  // namespace engine
