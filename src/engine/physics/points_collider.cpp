/*
 * Stores the points unshifted and adds the offset to a copy whenever the shape pieces are asked
 * for.
 */
#include "engine/physics/points_collider.h"

namespace engine {

void PointsCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

std::vector<ShapePiece> PointsCollider::Shape() const {
    ShapePiece piece{kind_, points_, 0};
    for (glm::vec2& point : piece.points) point += Offset();
    return {std::move(piece)};
}

}  // namespace engine
