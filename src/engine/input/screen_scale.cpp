/*
 * Converts points between window pixels and canvas units, with one shared factor and y flipped
 * about the window's height.
 */
#include "engine/input/screen_scale.h"

#include <algorithm>

namespace engine {

float ScreenScale::Factor() const {
    // A side of zero or less yields 1, which keeps the divisions by the factor defined.
    if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    return std::min(window.x / reference.x, window.y / reference.y);
}

glm::vec2 ScreenScale::CanvasSize() const { return window / Factor(); }

glm::vec2 ScreenScale::ToCanvas(glm::vec2 pixel) const {
    const float factor = Factor();
    return {pixel.x / factor, (window.y - pixel.y) / factor};
}

glm::vec2 ScreenScale::ToWindow(glm::vec2 canvas) const {
    const float factor = Factor();
    return {canvas.x * factor, window.y - canvas.y * factor};
}

}  // namespace engine
