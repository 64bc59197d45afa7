/*
 * Draws a line through a list of points as flat-coloured quads. The points are first brought into
 * world space, and both the culling bounds and the drawing start from that same list. Drawing then
 * builds four corners and two triangles a segment, converts the corners to pixels through the view
 * and hands the whole line to the renderer in one call.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

namespace engine {

std::vector<glm::vec2> LineRenderer::WorldPoints() const {
    if (worldSpace_) return points_;
    std::vector<glm::vec2> world;
    world.reserve(points_.size());
    for (const glm::vec2 point : points_) world.push_back(Owner().TransformPoint(point));
    return world;
}

std::optional<WorldRect> LineRenderer::WorldBounds() const {
    const auto points = WorldPoints();
    // Without points the bounds shrink to the owner's position; an empty result would mean never
    // culled.
    if (points.empty()) return WorldRect::Around(Owner().Position());
    WorldRect bounds = WorldRect::Around(points.front());
    for (const glm::vec2 point : points) bounds.Include(point);
    return bounds.Grown(width_ / 2);
}

void LineRenderer::Draw(const WorldView& view, const DrawStyle& style) const {
    const auto points = WorldPoints();
    if (points.size() < 2 || width_ <= 0) return;
    // A silhouette takes the pass's colour but keeps the line's own transparency: alpha 1 with a
    // line of 0.5 gives 0.5.
    const Color color = style.silhouette ? style.color.WithAlpha(style.color.a * color_.a) : color_;
    // One quad a segment, ends pushed out by half the width so that the joints close; the joints of a
    // translucent line overlap a little.
    // Kept from drawing to drawing, with their room: the fight's effects draw every frame.
    thread_local std::vector<Vertex> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    vertices.reserve(points.size() * 4);
    indices.reserve(points.size() * 6);
    const float half = width_ / 2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 along = points[i + 1] - points[i];
        const float length = glm::length(along);
        // Two equal points have no direction, and dividing by their length would spoil the
        // corners.
        if (length <= 0) continue;
        const glm::vec2 direction = along / length;
        const glm::vec2 side{-direction.y * half, direction.x * half};
        // Only inner ends are pushed out. For (0,0), (4,0), (4,3) and width 2, the first quad runs
        // from x 0 to 5 and the second from y -1 to 3, which fills the outer corner.
        const glm::vec2 start = i == 0 ? points[i] : points[i] - direction * half;
        const glm::vec2 end = i + 2 == points.size() ? points[i + 1] : points[i + 1] + direction * half;
        // Taken from the vertices so far, not from i, because skipped segments add none.
        const int base = static_cast<int>(vertices.size());
        for (const glm::vec2 corner : {start + side, end + side, end - side, start - side})
            vertices.push_back({view.ToPixels(corner), color, {0, 0}});
        for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(base + index);
    }
    view.renderer->DrawTriangles(nullptr, vertices, indices);
}

}  // namespace engine
