/*
 * Gives the outline as one circle centred on the offset, using the stored radius.
 */
#include "engine/physics/circle_collider.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

std::vector<ShapePiece> CircleCollider::Shape() const { return {{ShapePiece::Kind::circle, {Offset()}, radius_}}; }

}  // namespace engine
