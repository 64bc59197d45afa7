/*
 * Draws the visible part of a tile layer as textured quads, batched by tileset. Draw turns the
 * camera's visible rectangle into a range of rows and columns, appends four vertices and six
 * indices per filled cell to the batch of its tileset, then issues at most one DrawTriangles per
 * tileset. The batches are a member that the const Draw rewrites, so two draws of one renderer
 * must not overlap in time. World y points up while rows count downwards, which is why the row
 * formulas here subtract from the origin's y.
 */
#include "engine/render/tile_layer_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

void TileLayerRenderer::SetData(std::shared_ptr<const TileLayerData> data) {
    data_ = std::move(data);
    // A layer that is already active gets no new enabling when its data changes, so the new
    // pictures are started from here.
    if (ActiveAndEnabled()) OnEnable();
}

void TileLayerRenderer::OnEnable() {
    if (!data_) return;
    for (const Tileset& tileset : data_->tilesets)
        if (tileset.texture) tileset.texture->MakeAheadForShow();
}

WorldRect TileLayerRenderer::CellRect(int x, int y) const {
    const glm::vec2 origin = Owner().Position();
    const float width = data_ ? data_->tileWidth / pixelsPerUnit_ : 0;
    const float height = data_ ? data_->tileHeight / pixelsPerUnit_ : 0;
    return {{origin.x + x * width, origin.y - (y + 1) * height}, {origin.x + (x + 1) * width, origin.y - y * height}};
}

std::optional<WorldRect> TileLayerRenderer::WorldBounds() const {
    // An empty layer is reported as a point at its object's position, not as a missing rectangle.
    if (!data_ || data_->width <= 0 || data_->height <= 0) return WorldRect::Around(Owner().Position());
    // The bottom-left cell gives the minimum and the top-right cell the maximum. Ten columns and
    // five rows of one-unit cells at the origin span (0, -5) to (10, 0).
    WorldRect bounds{CellRect(0, data_->height - 1).min, CellRect(data_->width - 1, 0).max};
    float tallest = 0;
    for (const Tileset& tileset : data_->tilesets)
        tallest = std::max(tallest, static_cast<float>(tileset.tileHeight - data_->tileHeight));
    // Tiles stand on the bottom of their cell, so extra height only raises the top edge: 128-pixel
    // tiles over 64-pixel cells add one unit at 64 pixels per unit.
    bounds.max.y += std::max(0.0f, tallest) / pixelsPerUnit_;
    return bounds;
}

void TileLayerRenderer::Draw(const WorldView& view, const DrawStyle& style) const {
    if (!data_ || data_->width <= 0 || data_->height <= 0 || pixelsPerUnit_ <= 0) return;
    const TileLayerData& data = *data_;
    const glm::vec2 origin = Owner().Position();
    const float cellWidth = data.tileWidth / pixelsPerUnit_;
    const float cellHeight = data.tileHeight / pixelsPerUnit_;
    // The cells in view; tall tiles reach up from lower rows.
    float reach = 0;
    for (const Tileset& tileset : data.tilesets)
        reach = std::max(reach, static_cast<float>(tileset.tileHeight) / pixelsPerUnit_ - cellHeight);
    // Clamping to the grid keeps the loops inside the layer. With one-unit cells from x = 0, a
    // view from 2.5 to 6.2 gives columns 2 to 6.
    const int firstColumn = std::max(0, static_cast<int>(std::floor((view.visible.min.x - origin.x) / cellWidth)));
    const int lastColumn =
        std::min(data.width - 1, static_cast<int>(std::floor((view.visible.max.x - origin.x) / cellWidth)));
    // The top of the view gives the first row and its bottom the last. For y from -6.2 to -2.5
    // that is rows 2 to 6, and a reach of 1 extends it to row 7, whose tall tiles rise into view.
    const int firstRow = std::max(0, static_cast<int>(std::floor((origin.y - view.visible.max.y) / cellHeight)));
    const int lastRow =
        std::min(data.height - 1, static_cast<int>(std::floor((origin.y - view.visible.min.y + reach) / cellHeight)));
    if (firstColumn > lastColumn || firstRow > lastRow) return;

    const Color color = style.silhouette ? style.color.WithAlpha(style.color.a * color_.a) : color_;
    batches_.resize(data.tilesets.size());
    for (Batch& batch : batches_) {
        batch.vertices.clear();
        batch.indices.clear();
    }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::uint32_t gid = data.At(column, row);
            if ((gid & TileLayerData::kIdMask) == 0) continue;
            const Tileset* tileset = data.TilesetOf(gid);
            if (!tileset || !tileset->texture || tileset->columns <= 0) continue;
            // With firstGid 101, id 107 is index 6. In 4 columns of 16-pixel tiles, margin 1 and
            // spacing 2, that is column 2, row 1, so left is 1 + 2 * 18 = 37 and top is 1 + 18 =
            // 19.
            const int index = static_cast<int>((gid & TileLayerData::kIdMask) - tileset->firstGid);
            const float texWidth = static_cast<float>(tileset->texture->Width());
            const float texHeight = static_cast<float>(tileset->texture->Height());
            const float left = static_cast<float>(tileset->margin +
                                                  (index % tileset->columns) * (tileset->tileWidth + tileset->spacing));
            const float top = static_cast<float>(tileset->margin +
                                                 (index / tileset->columns) * (tileset->tileHeight + tileset->spacing));
            // Standing on the cell's bottom-left corner.
            const glm::vec2 bottomLeft{origin.x + column * cellWidth, origin.y - (row + 1) * cellHeight};
            const glm::vec2 size{tileset->tileWidth / pixelsPerUnit_, tileset->tileHeight / pixelsPerUnit_};
            // Listed in the same order as kUnit, so that corner i takes the picture position
            // kUnit[i].
            const glm::vec2 corners[4] = {bottomLeft + glm::vec2(0, size.y), bottomLeft + size,
                                          bottomLeft + glm::vec2(size.x, 0), bottomLeft};
            static constexpr glm::vec2 kUnit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // top-left, clockwise
            // TilesetOf returns a pointer into data.tilesets, so the difference is the tileset's
            // index and also that of its batch.
            auto& [vertices, indices] = batches_[static_cast<std::size_t>(tileset - data.tilesets.data())];
            const int base = static_cast<int>(vertices.size());
            for (int i = 0; i < 4; ++i) {
                glm::vec2 source = kUnit[i];
                if (gid & TileLayerData::kFlipVertical) source.y = 1 - source.y;
                if (gid & TileLayerData::kFlipHorizontal) source.x = 1 - source.x;
                // The swap must follow the two mirrorings, because this goes from a drawn corner
                // back to the picture. With the diagonal and horizontal flags, the top-left (0, 0)
                // becomes (1, 0), then (0, 1): the picture's bottom-left, a clockwise quarter
                // turn.
                if (gid & TileLayerData::kFlipDiagonal) std::swap(source.x, source.y);
                // Whole pixels: neighbours then share their edges exactly, and no seam shows between them.
                vertices.push_back({glm::round(view.ToPixels(corners[i])),
                                    color,
                                    {(left + source.x * tileset->tileWidth) / texWidth,
                                     (top + source.y * tileset->tileHeight) / texHeight}});
            }
            // Two triangles share the diagonal from top-left to bottom-right; the second quad of a
            // batch has base 4 and gives 4, 5, 6, 4, 6, 7.
            for (int offset : {0, 1, 2, 0, 2, 3}) indices.push_back(base + offset);
        }
    // In the order of the tilesets in the data.
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        // A filled batch implies a texture, since cells without one were skipped above; the next
        // lines rely on that.
        if (batch.vertices.empty()) continue;
        const Tileset& tileset = data.tilesets[i];
        const Texture* texture = style.silhouette ? tileset.texture->Silhouette() : tileset.texture.get();
        if (texture) view.renderer->DrawTriangles(texture, batch.vertices, batch.indices);
    }
}

}  // namespace engine
