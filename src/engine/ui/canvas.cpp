/*
 * Answers a canvas's size and placement from its space, and tells the UI system when it is enabled
 * or disabled.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

CanvasRect Canvas::Bounds() const {
    if (space_ == CanvasSpace::world) return {{0, 0}, size_};
    return {{0, 0}, screen_.CanvasSize()};
}

glm::vec2 Canvas::CanvasToWorld(glm::vec2 canvasPoint) const {
    // With a size of (200, 50) at 64 per unit, the canvas point (200, 25) becomes the local point
    // (1.5625, 0).
    const float unitsPerCanvasUnit = pixelsPerUnit_ > 0 ? 1.0f / pixelsPerUnit_ : 1.0f;
    return Owner().TransformPoint((canvasPoint - size_ * 0.5f) * unitsPerCanvasUnit) + worldShift_;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr) ui->CanvasShown(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr) ui->CanvasHidden(*this);
}

}  // namespace engine
