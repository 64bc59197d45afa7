/*
 * Measures, cleans, splits and tests 2D outlines. Triangulate() first passes its input through
 * CleanPolygon(), which uses the sign of SignedArea2() to make the ring counter-clockwise. The ear
 * search depends on that winding, because it takes a positive cross product for a convex corner.
 */
#include "engine/physics/polygon.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside, so an ear never swallows a vertex.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Sums the cross product of each edge, closing the ring with the modulo. The unit square (0,0),
// (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float SignedArea2(std::span<const glm::vec2> points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Each point is compared with the last one kept, not with its neighbour in the input, so short
// steps add up: with tolerance 0.1, x = 0, 0.06, 0.12 keeps 0 and 0.12.
std::vector<glm::vec2> CleanPolygon(std::span<const glm::vec2> points, float tolerance) {
    std::vector<glm::vec2> clean;
    clean.reserve(points.size());
    for (glm::vec2 point : points)
        if (clean.empty() || glm::distance(clean.back(), point) > tolerance) clean.push_back(point);
    while (clean.size() > 1 && glm::distance(clean.front(), clean.back()) <= tolerance) clean.pop_back();
    if (SignedArea2(clean) < 0) std::reverse(clean.begin(), clean.end());
    return clean;
}

std::vector<std::array<glm::vec2, 3>> Triangulate(std::span<const glm::vec2> points) {
    std::vector<glm::vec2> ring = CleanPolygon(points);
    std::vector<std::array<glm::vec2, 3>> triangles;
    if (ring.size() < 3) return triangles;
    triangles.reserve(ring.size() - 2);
    // A pass that finds no ear only moves on, so this budget ends the loop when no corner can be
    // cut; four points get 16 passes.
    std::size_t guard = ring.size() * ring.size();
    std::size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const std::size_t n = ring.size();
        const glm::vec2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t j = 0; ear && j < n; ++j) {
            const glm::vec2 p = ring[j];
            // Compared by value, so another vertex at the same place as a corner does not block
            // the ear.
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    // A self-touching or degenerate rest is closed as a fan rather than lost.
    for (std::size_t k = 1; k + 1 < ring.size(); ++k)
        if (Cross(ring[0], ring[k], ring[k + 1]) > 0) triangles.push_back({ring[0], ring[k], ring[k + 1]});
    return triangles;
}

bool PolygonContains(std::span<const glm::vec2> polygon, glm::vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i], b = polygon[j];
        // The strict comparison on both ends makes a ray through a shared vertex count
        // consistently, and it rules out horizontal edges before the division by b.y - a.y.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace engine
