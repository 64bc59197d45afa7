#include "engine/ui/ui_rect.h"

namespace engine {

void UiRect::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    size_ = offsetMax - offsetMin;
    position_ = offsetMin + size_ * pivot_;
}

CanvasRect UiRect::Compute(const CanvasRect& parent, float parentScale, float ownScale) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 anchorLow = parent.min + parentSize * anchorMin_;
    const glm::vec2 anchorHigh = parent.min + parentSize * anchorMax_;
    const glm::vec2 span = anchorHigh - anchorLow;
    // Offsets are authored in the parent's units, so they grow with every scale above.
    const glm::vec2 size = span + size_ * parentScale;
    const glm::vec2 pivotPoint = anchorLow + span * pivot_ + position_ * parentScale;
    const glm::vec2 scaled = size * ownScale;
    return CanvasRect::FromSize(pivotPoint - scaled * pivot_, scaled);
}

}  // namespace engine
