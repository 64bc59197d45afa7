#include "engine/ui/canvas.h"

#include "engine/scene/scene_object.h"

namespace engine {

CanvasRect Canvas::Bounds() const {
    if (space_ == CanvasSpace::world) return {{0, 0}, size_};
    return {{0, 0}, screen_.CanvasSize()};
}

glm::vec2 Canvas::CanvasToWorld(glm::vec2 canvasPoint) const {
    const float unitsPerCanvasUnit = pixelsPerUnit_ > 0 ? 1.0f / pixelsPerUnit_ : 1.0f;
    return Owner().TransformPoint((canvasPoint - size_ * 0.5f) * unitsPerCanvasUnit);
}

}  // namespace engine
