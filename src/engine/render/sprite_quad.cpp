#include "engine/render/sprite_quad.h"

#include <array>
#include <cmath>
#include <span>

namespace engine {
namespace {

struct Span {
    float from, to;        ///< over the quad, 0 to 1
    float texFrom, texTo;  ///< over the picture, 0 to 1
};

/// The pieces of one axis: the picture, moved by offset, wraps at 1.
int Pieces(float offset, Span out[2]) {
    offset -= std::floor(offset);
    if (offset <= 1e-6f || offset >= 1 - 1e-6f) {
        out[0] = {0, 1, 0, 1};
        return 1;
    }
    out[0] = {0, 1 - offset, offset, 1};
    out[1] = {1 - offset, 1, 0, offset};
    return 2;
}

}  // namespace

void DrawSpriteQuad(const WorldView& view, const SpriteQuad& quad, Blend blend) {
    if (!view.renderer) return;
    std::array<glm::vec2, 4> pixels;
    for (int i = 0; i < 4; ++i) pixels[i] = view.ToPixels(quad.corners[i]);
    // Affine: a point of the quad at (s, t), both 0 to 1 from the bottom-left.
    const glm::vec2 origin = pixels[0];
    const glm::vec2 alongS = pixels[1] - pixels[0];
    const glm::vec2 alongT = pixels[3] - pixels[0];
    const auto at = [&](float s, float t) { return origin + alongS * s + alongT * t; };
    // Texture coordinates: u from the left, v from the top of the rectangle; t runs from the bottom.
    const auto uvAt = [&](float s, float t) {
        return glm::vec2{quad.uv.x + quad.uv.w * s, quad.uv.y + quad.uv.h * (1 - t)};
    };

    Span columns[2], rows[2];
    const int columnCount = Pieces(quad.scroll.x, columns);
    const int rowCount = Pieces(quad.scroll.y, rows);
    // At most four pieces: on the stack, as every sprite of every frame comes through here.
    std::array<Vertex, 16> vertices;
    std::array<int, 24> indices;
    std::size_t vertexCount = 0, indexCount = 0;
    for (int c = 0; c < columnCount; ++c)
        for (int r = 0; r < rowCount; ++r) {
            const Span& x = columns[c];
            const Span& y = rows[r];
            const int base = static_cast<int>(vertexCount);
            vertices[vertexCount++] = {at(x.from, y.from), quad.color, uvAt(x.texFrom, y.texFrom)};
            vertices[vertexCount++] = {at(x.to, y.from), quad.color, uvAt(x.texTo, y.texFrom)};
            vertices[vertexCount++] = {at(x.to, y.to), quad.color, uvAt(x.texTo, y.texTo)};
            vertices[vertexCount++] = {at(x.from, y.to), quad.color, uvAt(x.texFrom, y.texTo)};
            for (int index : {0, 1, 2, 0, 2, 3}) indices[indexCount++] = base + index;
        }
    view.renderer->DrawTriangles(quad.texture, std::span<const Vertex>(vertices.data(), vertexCount),
                                 std::span<const int>(indices.data(), indexCount), blend);
}

}  // namespace engine
