#pragma once

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/tile_layer_data.h"

#include "engine/render/renderer.h"

#include <memory>
#include <vector>

namespace engine {

/// Draws a tile layer. Its object's position is the map's top-left corner; rows go down (towards lower y) and
/// columns right, a cell being the layer's tile size over pixelsPerUnit. A tile larger than a cell stands on
/// the cell's bottom-left corner. Only the cells that a camera sees are drawn.
class TileLayerRenderer : public Drawable {
public:
    static void Describe(Schema<TileLayerRenderer>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("pixelsPerUnit", &TileLayerRenderer::pixelsPerUnit_);
        schema.Optional("color", &TileLayerRenderer::color_);
    }

    const std::shared_ptr<const TileLayerData>& Data() const { return data_; }
    void SetData(std::shared_ptr<const TileLayerData> data);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    /// The world rectangle of a cell.
    WorldRect CellRect(int x, int y) const;

    std::optional<WorldRect> WorldBounds() const override;
    void Draw(const WorldView& view, const DrawStyle& style) const override;

protected:
    /// A layer coming into view starts the decoding of its tilesets' pictures, which its first draw then finds done.
    void OnEnable() override;

private:
    std::shared_ptr<const TileLayerData> data_;
    float pixelsPerUnit_ = 64;
    Color color_ = Color::White();
    /// The vertices and indices of one draw for each tileset, by its place in the data: kept with their room
    /// from draw to draw.
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    mutable std::vector<Batch> batches_;
};

}  // namespace engine
