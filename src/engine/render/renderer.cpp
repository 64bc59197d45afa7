/*
 * Reduces rectangles, images, lines and convex polygons to triangles for the virtual
 * DrawTriangles. DrawImage, FillRect and DrawLine work out four corners and go through DrawQuad,
 * while FillConvex builds its own index list. Nothing is kept between calls.
 */
#include "engine/render/renderer.h"

#include "engine/render/texture.h"

#include <glm/geometric.hpp>

#include <vector>

namespace engine {

void Renderer::DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners, RectF uv, Color color,
                        Blend blend) {
    const std::array<Vertex, 4> vertices{{
        {corners[0], color, {uv.x, uv.y}},
        {corners[1], color, {uv.x + uv.w, uv.y}},
        {corners[2], color, {uv.x + uv.w, uv.y + uv.h}},
        {corners[3], color, {uv.x, uv.y + uv.h}},
    }};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run in
    // order round the quad.
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, vertices, kIndices, blend);
}

void Renderer::DrawImage(const Texture& texture, RectF source, RectF destination, Color color) {
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    // In a texture 64 wide, source x 32 and w 16 become 0.5 and 0.25.
    const RectF uv{source.x / w, source.y / h, source.w / w, source.h / h};
    DrawQuad(&texture,
             {glm::vec2{destination.x, destination.y}, glm::vec2{destination.x + destination.w, destination.y},
              glm::vec2{destination.x + destination.w, destination.y + destination.h},
              glm::vec2{destination.x, destination.y + destination.h}},
             uv, color);
}

void Renderer::FillRect(RectF rect, Color color) {
    DrawQuad(nullptr,
             {glm::vec2{rect.x, rect.y}, glm::vec2{rect.x + rect.w, rect.y},
              glm::vec2{rect.x + rect.w, rect.y + rect.h}, glm::vec2{rect.x, rect.y + rect.h}},
             {}, color);
}

void Renderer::DrawLine(glm::vec2 from, glm::vec2 to, float width, Color color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // A zero length would divide by zero below.
    if (length <= 0 || width <= 0) return;
    // Half the width, for the sides and the ends alike: (0,0) to (10,0) at width 2 covers x -1 to
    // 11, y -1 to 1.
    const glm::vec2 direction = along / length * (width / 2);
    const glm::vec2 side{-direction.y, direction.x};
    const glm::vec2 start = from - direction;
    const glm::vec2 end = to + direction;
    DrawQuad(nullptr, {start + side, end + side, end - side, start - side}, {}, color);
}

void Renderer::FillConvex(std::span<const glm::vec2> points, Color color) {
    // Also keeps the unsigned size() - 2 from wrapping.
    if (points.size() < 3) return;
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const glm::vec2 point : points) vertices.push_back({point, color, {0, 0}});
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    // A fan from point 0: five points give 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    DrawTriangles(nullptr, vertices, indices);
}

}  // namespace engine
