/*
 * Gives the outline as one open chain, shifting a copy by the offset so that the stored points
 * stay unshifted.
 */
#include "engine/physics/edge_collider.h"

namespace engine {

void EdgeCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

std::vector<ShapePiece> EdgeCollider::Shape() const {
    ShapePiece piece{ShapePiece::Kind::chain, points_, 0};
    for (glm::vec2& point : piece.points) point += Offset();
    return {std::move(piece)};
}

}  // namespace engine
