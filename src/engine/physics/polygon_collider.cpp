/*
 * Keeps the outline as given and builds one polygon piece on request, shifting a copy of the
 * points by Offset().
 */
#include "engine/physics/polygon_collider.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

std::vector<ShapePiece> PolygonCollider::Shape() const {
    ShapePiece piece{ShapePiece::Kind::polygon, points_, 0};
    for (glm::vec2& point : piece.points) point += Offset();
    return {std::move(piece)};
}

}  // namespace engine
