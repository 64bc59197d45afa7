#pragma once

#include "engine/render/color.h"

#include <glm/vec2.hpp>

#include <algorithm>

namespace engine {

class Renderer;

/// A rectangle in world units, y up.
struct WorldRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    bool Overlaps(const WorldRect& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    WorldRect Grown(float margin) const { return {min - glm::vec2(margin), max + glm::vec2(margin)}; }
    void Include(glm::vec2 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    static WorldRect Around(glm::vec2 point) { return {point, point}; }
};

/// One camera's view while it draws: the renderer, how world points map to the target's pixels, the part of
/// the world that is seen and the time.
struct WorldView {
    Renderer* renderer = nullptr;
    glm::vec2 center{0, 0};    ///< world point at the middle of the target
    float pixelsPerUnit = 64;  ///< target pixels per world unit
    glm::vec2 targetSize{0, 0};
    WorldRect visible;  ///< the world seen, culling margin included
    double time = 0;    ///< game seconds, for moving textures

    /// A world point (y up) as target pixels (from the top-left, y down).
    glm::vec2 ToPixels(glm::vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + targetSize.x / 2,
                (center.y - world.y) * pixelsPerUnit + targetSize.y / 2};
    }
};

/// How a drawable draws itself when the mask pass asks for its shape alone.
struct DrawStyle {
    bool silhouette = false;       ///< one flat colour with the drawable's own alpha
    Color color = Color::White();  ///< that colour
};

}  // namespace engine
