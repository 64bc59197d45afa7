/*
 * Rejects a point that lies in the hole's rectangle and accepts the rest, reading the rectangle
 * anew on each call.
 */
#include "ui/windows/raycast_mask_hole.h"

#include "engine/ui/ui_rect.h"

namespace greyfen {

void RaycastMaskHole::Describe(engine::Schema<RaycastMaskHole>& schema) {
    schema.Optional("holeRectTransform", &RaycastMaskHole::holeRectTransform);
}

bool RaycastMaskHole::IsRaycastLocationValid(glm::vec2 canvasPoint) const {
    const engine::UiRect* hole = holeRectTransform.Get();
    if (!hole) return true;
    const engine::CanvasRect& rect = hole->Rect();
    // For a hole from x 100 to 200, x 100 is inside and 200 is not.
    const bool inside = canvasPoint.x >= rect.min.x && canvasPoint.x < rect.max.x && canvasPoint.y >= rect.min.y &&
                        canvasPoint.y < rect.max.y;
    return !inside;
}

}  // namespace greyfen
