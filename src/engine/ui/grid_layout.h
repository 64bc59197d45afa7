#pragma once

#include "engine/ui/layout_group.h"

#include <glm/vec2.hpp>

namespace engine {

/// Children in cells of one size, row by row from the upper left. `columns` fixes the number of columns;
/// 0 fits as many as the width holds (at least one). The block of cells is aligned inside the padding.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(Schema<GridLayout>& schema) {
        schema.Inherit<LayoutGroup>();
        schema.Optional("cellSize", &GridLayout::cellSize_);
        schema.Optional("spacing", &GridLayout::spacing_);
        schema.Optional("columns", &GridLayout::columns_);
    }

    glm::vec2 CellSize() const { return cellSize_; }
    glm::vec2 Spacing() const { return spacing_; }
    /// The authored number of columns; 0 fits as many as the width takes.
    int Columns() const { return columns_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    void SetColumns(int columns) { columns_ = columns; }
    /// The number of columns for an area's width.
    int ColumnsFor(const CanvasRect& area, float scale) const;

    std::vector<CanvasRect> Arrange(const CanvasRect& area, const std::vector<const UiRect*>& children,
                                    float scale) const override;

private:
    glm::vec2 cellSize_{100, 100};
    glm::vec2 spacing_{0, 0};
    int columns_ = 0;
};

}  // namespace engine
