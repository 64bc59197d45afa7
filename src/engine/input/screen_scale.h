#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// How window pixels map to canvas units: the reference canvas (1920 x 1080) is scaled by one factor until it
/// fits the window's width or height, and the other side grows, so a wider or narrower window shows more canvas
/// without stretching it. Canvas units run from the lower left corner, y up; window pixels from the upper left.
struct ScreenScale {
    glm::vec2 window{1920, 1080};
    glm::vec2 reference{1920, 1080};

    /// Window pixels per canvas unit.
    float Factor() const;
    /// The size of the whole window in canvas units; never smaller than the reference on either side.
    glm::vec2 CanvasSize() const;
    glm::vec2 ToCanvas(glm::vec2 pixel) const;
    glm::vec2 ToWindow(glm::vec2 canvas) const;
};

}  // namespace engine
