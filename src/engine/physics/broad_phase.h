#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

/// A collider that the broad phase found, with its slot: a small number that stays the collider's while the
/// world's colliders stay the same ones, so that a caller may keep what it learns of each collider in a flat
/// table by slot. A slot may pass to another collider once colliders come or go: a caller that keeps a table
/// tells its entries apart by the collider's CreationIndex.
struct NearCollider {
    Collider* collider = nullptr;
    std::uint32_t slot = 0;
};

/// The first pass of a world's circle queries, for callers that search many circles a frame: every collider
/// of the world that has shapes and whose box may meet the circle, each once and in no set order. What
/// OverlapCircle finds is among them; PhysicsWorld::OverlapCircleAmong tells which, and in the world's order.
///
/// The boxes are kept in a grid of square cells, one grid for every world, made again when the world's Version
/// has changed since (a step, a collider come, gone or rebuilt). The results are good until the next change:
/// a collider in them may be freed once the world has changed.
class BroadPhase {
public:
    static void CollidersNear(const PhysicsWorld& world, glm::vec2 center, float radius,
                              std::vector<NearCollider>& results);

    /// Room around every box, beyond the tolerance of the physics' own tests.
    static constexpr float kMargin = 0.25f;
};

}  // namespace engine
