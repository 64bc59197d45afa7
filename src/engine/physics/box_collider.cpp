/*
 * Describes the box as one polygon of four corners, half the size to each side of the offset, and
 * rebuilds when the size is set.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(glm::vec2 size) {
    size_ = size;
    Rebuild();
}

std::vector<ShapePiece> BoxCollider::Shape() const {
    const glm::vec2 half = size_ * 0.5f, o = Offset();
    return {{ShapePiece::Kind::polygon,
             {o + glm::vec2(-half.x, -half.y), o + glm::vec2(half.x, -half.y), o + glm::vec2(half.x, half.y),
              o + glm::vec2(-half.x, half.y)},
             0}};
}

}  // namespace engine
