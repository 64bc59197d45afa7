/*
 * Ties a collider to a physics world while it is enabled and turns its outline into convex
 * polygons. Enabling takes a shared hold on the world and attaches to it; disabling or destruction
 * detaches. The setters store their value first and then ask that world for a rebuild, which does
 * nothing while there is no world.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

#include <numbers>

namespace engine {
namespace {

// One count for all worlds, so creation order also holds between colliders of different worlds.
std::uint64_t nextCreationIndex = 1;
constexpr float kStripHalfWidth = 0.01f;

}  // namespace

Collider::Collider() : creationIndex_(nextCreationIndex++) {}

Collider::~Collider() {
    if (world_) world_->DetachCollider(*this, false);
}

void Collider::OnEnable() {
    world_ = PhysicsSystem::WorldFor(Owner());
    world_->AttachCollider(*this);
}

void Collider::OnDisable() {
    if (!world_) return;
    // The move empties world_, so World() already answers nullptr during the detach, and the local
    // pointer keeps the world alive until the call returns.
    auto world = std::move(world_);
    world->DetachCollider(*this, true);
}

Rigidbody* Collider::AttachedRigidbody() const { return PhysicsWorld::CarrierBody(*this); }

void Collider::Rebuild() {
    if (world_) world_->RebuildCollider(*this);
}

void Collider::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Rebuild();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    Rebuild();
}

std::vector<std::vector<glm::vec2>> Collider::WorldPolygons(int circleSides) const {
    std::vector<std::vector<glm::vec2>> polygons;
    const SceneObject& object = Owner();
    for (const ShapePiece& piece : Shape()) {
        switch (piece.kind) {
            case ShapePiece::Kind::circle: {
                if (piece.points.empty()) break;
                std::vector<glm::vec2> ring;
                for (int i = 0; i < circleSides; ++i) {
                    // With 16 sides a step is 22.5 degrees, so i = 4 lies at 90 degrees.
                    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / circleSides;
                    ring.push_back(object.TransformPoint(piece.points[0] +
                                                         piece.radius * glm::vec2(std::cos(angle), std::sin(angle))));
                }
                polygons.push_back(std::move(ring));
                break;
            }
            case ShapePiece::Kind::polygon: {
                std::vector<glm::vec2> world;
                for (glm::vec2 point : piece.points) world.push_back(object.TransformPoint(point));
                // The corners may form a concave outline, so it is cut into triangles, which are
                // convex.
                for (const auto& triangle : Triangulate(world))
                    polygons.push_back({triangle[0], triangle[1], triangle[2]});
                break;
            }
            case ShapePiece::Kind::chain:
                // Adding to i, not subtracting from the unsigned size, keeps an empty chain from
                // wrapping round; four points give three strips.
                for (std::size_t i = 0; i + 1 < piece.points.size(); ++i) {
                    const glm::vec2 a = object.TransformPoint(piece.points[i]);
                    const glm::vec2 b = object.TransformPoint(piece.points[i + 1]);
                    // Coinciding points have no direction to normalize.
                    if (glm::distance(a, b) <= 0) continue;
                    const glm::vec2 along = glm::normalize(b - a);
                    const glm::vec2 side = glm::vec2(-along.y, along.x) * kStripHalfWidth;
                    // For a = (0, 0) and b = (1, 0), side is (0, 0.01): a strip 0.02 thick, its
                    // corners counter-clockwise from (0, -0.01).
                    polygons.push_back({a - side, b - side, b + side, a + side});
                }
                break;
        }
    }
    return polygons;
}

}  // namespace engine
