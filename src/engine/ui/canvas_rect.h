#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// An axis-aligned rectangle in canvas units, y up.
struct CanvasRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    static CanvasRect FromSize(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// The common part; empty (zero size) when they do not meet.
    CanvasRect Intersect(const CanvasRect& other) const {
        CanvasRect both{glm::max(min, other.min), glm::min(max, other.max)};
        both.max = glm::max(both.max, both.min);
        return both;
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

}  // namespace engine
