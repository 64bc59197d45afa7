/*
 * Bakes one square tile of flat ground into Detour navigation mesh bytes. Ground triangles are
 * rasterised into a Recast heightfield, obstacles are cut out of its compact form, and the rest is
 * eroded by the agent radius, split into regions, traced into contours and turned into polygons.
 * Plane coordinates (x, y) become Recast's (x, z), with the ground at height 0. The result is
 * empty both when a stage fails and when nothing walkable remains.
 */
#include "engine/nav/nav_bake.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace engine {
namespace {

constexpr float kCellHeight = 0.2f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentClimb = 0.4f;
// Detour's default query filter passes only polygons with at least one flag set, so a polygon with
// flag 0 cannot be walked.
constexpr unsigned short kWalkableFlag = 1;

// Each Recast type has its own free function; one deleter with overloads lets every early return
// release what was allocated.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
    void operator()(rcContourSet* set) const { rcFreeContourSet(set); }
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};
template <class T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

int WalkableRadiusCells(const NavTileInput& input) {
    // Rounded up so that the clearance is not less than the radius: 0.5 over cells of 0.3 gives 2
    // cells, not 1.
    return static_cast<int>(std::ceil(input.agentRadius / input.cellSize));
}

// The border must be wider than the erosion, or the field's outer edge would eat into the tile as
// if it were a wall.
int BorderCells(const NavTileInput& input) { return WalkableRadiusCells(input) + 3; }

/// Whether the convex polygon overlaps the box (separating axes: the box's two, then the polygon's edges).
bool Overlaps(const NavPiece& piece, glm::vec2 boxMin, glm::vec2 boxMax) {
    // The bounds test also settles the box's own two axes, leaving only the polygon's edges below.
    if (!piece.Overlaps(boxMin, boxMax)) return false;
    const std::size_t count = piece.points.size();
    float area = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 a = piece.points[i], b = piece.points[(i + 1) % count];
        // Sums to twice the signed area; its sign tells the winding, so points may come in either
        // order.
        area += a.x * b.y - b.x * a.y;
    }
    const float winding = area < 0 ? -1.0f : 1.0f;
    const glm::vec2 corners[] = {boxMin, {boxMax.x, boxMin.y}, boxMax, {boxMin.x, boxMax.y}};
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 a = piece.points[i], edge = piece.points[(i + 1) % count] - a;
        // For a counterclockwise square the bottom edge (1, 0) gives (0, -1), which points out of
        // it.
        const glm::vec2 outward = winding * glm::vec2(edge.y, -edge.x);
        // One edge with all four corners strictly outside separates the shapes; mere touching
        // still counts as overlap.
        if (std::all_of(std::begin(corners), std::end(corners),
                        [&](glm::vec2 corner) { return glm::dot(corner - a, outward) > 0; }))
            return false;
    }
    return true;
}

/// Takes an obstacle out of the walkable cells. A cell is blocked when the obstacle covers any part of its middle
/// half, not only its centre: a post or a leg thinner than a cell that falls between the centres would otherwise
/// leave no mark, and the ways would run straight through it. Obstacles grow by at most a quarter cell for it.
void MarkBlocked(const NavPiece& piece, rcCompactHeightfield& field) {
    const float cell = field.cs;
    const float inset = cell * 0.25f;
    const glm::vec2 origin(field.bmin[0], field.bmin[2]);
    // Clamped to the field, since an obstacle may reach past the tile; when nothing is left in
    // range the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((piece.min.x - origin.x) / cell)));
    const int y0 = std::max(0, static_cast<int>(std::floor((piece.min.y - origin.y) / cell)));
    const int x1 = std::min(field.width - 1, static_cast<int>(std::floor((piece.max.x - origin.x) / cell)));
    const int y1 = std::min(field.height - 1, static_cast<int>(std::floor((piece.max.y - origin.y) / cell)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 corner = origin + glm::vec2(x, y) * cell;
            // With cells of 0.4 the inset is 0.1, so the cell from 0 to 0.4 is tested from 0.1 to
            // 0.3.
            if (!Overlaps(piece, corner + inset, corner + cell - inset)) continue;
            const rcCompactCell& spans = field.cells[x + y * field.width];
            // A column's spans lie consecutively from its index, and all of them lose their area,
            // whatever their height.
            for (unsigned i = spans.index, end = spans.index + spans.count; i < end; ++i) field.areas[i] = RC_NULL_AREA;
        }
}

}  // namespace

NavPiece NavPiece::Of(std::vector<glm::vec2> points) {
    NavPiece piece;
    piece.points = std::move(points);
    if (piece.points.empty()) return piece;
    // Starts from a real point, because starting from zero would stretch the bounds to the origin.
    piece.min = piece.max = piece.points[0];
    for (glm::vec2 point : piece.points) {
        piece.min = glm::min(piece.min, point);
        piece.max = glm::max(piece.max, point);
    }
    return piece;
}

// Ground or obstacles this far outside a tile can still change its bake.
float NavTileMargin(const NavTileInput& input) { return static_cast<float>(BorderCells(input)) * input.cellSize; }

std::vector<unsigned char> BakeNavTile(const NavTileInput& input) {
    rcContext context(false);
    rcConfig config{};
    config.cs = input.cellSize;
    config.ch = kCellHeight;
    config.walkableSlopeAngle = 45;
    // Recast wants height and climb in voxels: 2.0 over 0.2 is 10, and 0.4 over 0.2 is 2.
    config.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / kCellHeight));
    config.walkableClimb = static_cast<int>(std::floor(kAgentClimb / kCellHeight));
    config.walkableRadius = WalkableRadiusCells(input);
    config.maxEdgeLen = static_cast<int>(12 / input.cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = input.tileCells;
    config.borderSize = BorderCells(input);
    // With cells of 0.25, radius 0.5 and 64 tile cells, the border is 2 + 3 = 5 and the width 74
    // cells.
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.width;
    const float tileWorld = static_cast<float>(input.tileCells) * input.cellSize;
    const float margin = static_cast<float>(config.borderSize) * input.cellSize;
    // Continuing those numbers, tile (1, 0) from origin 0 spans 16 to 32 in x, and with its margin
    // of 1.25 runs from 14.75 to 33.25.
    const glm::vec2 lo = input.origin + glm::vec2(input.tileX, input.tileY) * tileWorld - margin;
    const glm::vec2 hi = lo + tileWorld + 2 * margin;
    config.bmin[0] = lo.x;
    // The height range only has to enclose the ground at 0.
    config.bmin[1] = -1;
    config.bmin[2] = lo.y;
    config.bmax[0] = hi.x;
    config.bmax[1] = 1;
    config.bmax[2] = hi.y;

    Owned<rcHeightfield> heightfield(rcAllocHeightfield());
    if (!heightfield || !rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin,
                                             config.bmax, config.cs, config.ch))
        return {};
    std::vector<float> vertices;
    std::vector<unsigned char> areas;
    for (const auto& triangle : *input.ground) {
        glm::vec2 tmin = glm::min(triangle[0], glm::min(triangle[1], triangle[2]));
        glm::vec2 tmax = glm::max(triangle[0], glm::max(triangle[1], triangle[2]));
        if (tmax.x < lo.x || tmin.x > hi.x || tmax.y < lo.y || tmin.y > hi.y) continue;
        // Corners are written out per triangle, without sharing, as the rasteriser overload
        // without an index array expects.
        for (glm::vec2 corner : triangle) vertices.insert(vertices.end(), {corner.x, 0.0f, corner.y});
        areas.push_back(RC_WALKABLE_AREA);
    }
    if (areas.empty()) return {};
    if (!rcRasterizeTriangles(&context, vertices.data(), areas.data(), static_cast<int>(areas.size()), *heightfield,
                              config.walkableClimb))
        return {};

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *heightfield, *compact))
        return {};
    // The compact form holds all that later stages read, so this memory is given back early.
    heightfield.reset();
    // Cutting comes before erosion, so that the clearance is also kept around obstacles. Fewer
    // than three points enclose no area and are skipped.
    for (const NavPiece* obstacle : input.obstacles)
        if (obstacle->points.size() >= 3 && obstacle->Overlaps(lo, hi)) MarkBlocked(*obstacle, *compact);
    // Keeps the agents' centres a radius away from walls and obstacles.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return {};
    // Monotone partitioning: several times faster than watershed on big maps, and flat ground needs no better.
    if (!rcBuildRegionsMonotone(&context, *compact, config.borderSize, config.minRegionArea, config.mergeRegionArea))
        return {};

    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return {};
    Owned<rcPolyMesh> mesh(rcAllocPolyMesh());
    // Erosion and the region size limit can leave no polygons at all, which also gives an empty
    // result.
    if (!mesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh) || mesh->npolys == 0) return {};
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    // These three are in world units, unlike the cell counts in config.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = input.agentRadius;
    params.walkableClimb = kAgentClimb;
    params.tileX = input.tileX;
    params.tileY = input.tileY;
    params.tileLayer = 0;
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // The buffer belongs to Detour's allocator, so it is copied out and then released with dtFree.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

}  // namespace engine
