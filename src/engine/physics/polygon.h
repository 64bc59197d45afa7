#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <span>
#include <vector>

namespace engine {

/// Twice the signed area: positive when the points run counter-clockwise.
float SignedArea2(std::span<const glm::vec2> points);

/// The points without repeats (neighbours closer than the tolerance) and counter-clockwise.
std::vector<glm::vec2> CleanPolygon(std::span<const glm::vec2> points, float tolerance = 1e-4f);

/// Splits a simple polygon, convex or not and in either winding, into triangles by ear clipping. A polygon
/// with fewer than three distinct points gives none.
std::vector<std::array<glm::vec2, 3>> Triangulate(std::span<const glm::vec2> points);

/// Whether a point lies inside a simple polygon (even-odd rule).
bool PolygonContains(std::span<const glm::vec2> polygon, glm::vec2 point);

}  // namespace engine
