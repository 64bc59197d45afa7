/*
 * Works out a column count and the size of the whole block of cells, aligns that block in the
 * padded area and places each child by its index.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayout::ColumnsFor(const CanvasRect& area, float scale) const {
    if (columns_ > 0) return columns_;
    const float cell = (cellSize_.x + spacing_.x) * scale;
    if (cell <= 0) return 1;
    // A row of n cells has n - 1 gaps, so one gap is added to the width: cells of 100 with gaps of
    // 10 in 320 give 330 / 110 = 3 columns. The 1e-4 keeps rounding from losing an exact fit.
    const float width = Inner(area, scale).Size().x + spacing_.x * scale;
    return std::max(1, static_cast<int>(std::floor(width / cell + 1e-4f)));
}

std::vector<CanvasRect> GridLayout::Arrange(const CanvasRect& area, const std::vector<const UiRect*>& children,
                                            float scale) const {
    std::vector<CanvasRect> placed;
    if (children.empty()) return placed;
    const CanvasRect inner = Inner(area, scale);
    const int count = static_cast<int>(children.size());
    // Two children in a grid of five columns are aligned as a block two cells wide.
    const int columns = std::min(ColumnsFor(area, scale), count);
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 cell = cellSize_ * scale;
    const glm::vec2 gap = spacing_ * scale;
    const glm::vec2 block{columns * cell.x + (columns - 1) * gap.x, rows * cell.y + (rows - 1) * gap.y};
    const glm::vec2 align = AlignmentFactor(Alignment());
    const glm::vec2 free = inner.Size() - block;
    const float left = inner.min.x + free.x * align.x;
    const float top = inner.max.y - free.y * (1 - align.y);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const glm::vec2 min{left + column * (cell.x + gap.x), top - row * (cell.y + gap.y) - cell.y};
        placed.push_back(CanvasRect::FromSize(min, cell));
    }
    return placed;
}

}  // namespace engine
