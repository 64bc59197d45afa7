/*
 * Computes the rectangles of children in a row or column. Arrange takes the padded area from
 * Inner, sizes every child, then walks a cursor along the axis; sizing comes first because
 * alignment needs the total length. Indexing x as 0 and y as 1 lets both directions share the
 * sizing code.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

CanvasRect LayoutGroup::Inner(const CanvasRect& area, float scale) const {
    CanvasRect inner{area.min + glm::vec2(padding_.left, padding_.bottom) * scale,
                     area.max - glm::vec2(padding_.right, padding_.top) * scale};
    // Padding larger than the area gives a zero size instead of a negative one.
    inner.max = glm::max(inner.max, inner.min);
    return inner;
}

std::vector<CanvasRect> LinearLayout::Arrange(const CanvasRect& area, const std::vector<const UiRect*>& children,
                                              float scale) const {
    std::vector<CanvasRect> placed;
    if (children.empty()) return placed;
    const CanvasRect inner = Inner(area, scale);
    const int along = horizontal_ ? 0 : 1;
    const int across = 1 - along;
    const bool controlAlong = horizontal_ ? controlWidth_ : controlHeight_;
    const bool controlAcross = horizontal_ ? controlHeight_ : controlWidth_;
    const float gap = spacing_ * scale;
    const float count = static_cast<float>(children.size());
    const float gaps = gap * (count - 1);
    // A length of 100 with three children and a gap of 5 leaves (100 - 10) / 3 = 30 each; gaps
    // longer than the area give 0.
    const float shared = std::max(0.0f, (inner.Size()[along] - gaps) / count);

    std::vector<glm::vec2> sizes;
    float total = gaps;
    for (const UiRect* child : children) {
        glm::vec2 size = child->Size() * scale;
        if (controlAlong) size[along] = shared;
        if (controlAcross) size[across] = inner.Size()[across];
        sizes.push_back(size);
        total += size[along];
    }

    const glm::vec2 align = AlignmentFactor(Alignment());
    // A row runs left to right; a column top to bottom, against the y axis.
    const float free = inner.Size()[along] - total;
    // With 40 free and align.y 0.5, a column starts 20 below the top. Children that are too long
    // make this negative and overflow as the alignment directs.
    float cursor = horizontal_ ? inner.min.x + free * align.x : inner.max.y - free * (1 - align.y);
    for (const glm::vec2& size : sizes) {
        glm::vec2 min;
        if (horizontal_) {
            min.x = cursor;
            cursor += size.x + gap;
        } else {
            cursor -= size.y;
            min.y = cursor;
            cursor -= gap;
        }
        min[across] = inner.min[across] + (inner.Size()[across] - size[across]) * align[across];
        placed.push_back(CanvasRect::FromSize(min, size));
    }
    return placed;
}

}  // namespace engine
