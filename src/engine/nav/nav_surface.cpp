/*
 * Bakes a walkable area into a tiled Detour mesh and answers point and path searches over it. Bake
 * gathers the ground and the fixed obstacles, lays out the tiles and builds them all, while
 * MarkChanged collects tiles that Refresh later builds again through the same BuildTiles. Each
 * such build raises a generation number, and a corridor remembers the number it was reset under,
 * which is how it learns that its polygons are out of date. Corridors reach the mesh through their
 * surface on each call, so they do nothing useful once it is gone or unbaked.
 */
#include "engine/nav/nav_surface.h"

#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_register.h"
#include "engine/physics/collider.h"
#include "engine/physics/polygon.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <thread>

namespace engine {
namespace {

// The node pool of one query: a search that uses it up ends with a partial way.
constexpr int kMaxSearchNodes = 4096;
// The most polygons a corridor holds, and also the size of the stack arrays for paths and corners
// below.
constexpr int kMaxPath = 256;
constexpr std::size_t kMaxBakeThreads = 4;
constexpr float kHeightReach = 2;  // flat ground: any height is near enough

// A map point in Detour's axes, where y is up: (3, 5) becomes (3, 0, 5). The pointer conversions
// let a temporary be passed straight to a Detour call.
struct Vec3 {
    float v[3];
    explicit Vec3(glm::vec2 p) : v{p.x, 0, p.y} {}
    Vec3() : v{0, 0, 0} {}
    operator float*() { return v; }
    operator const float*() const { return v; }
};

glm::vec2 Flat(const float* v) { return {v[0], v[2]}; }

// Rounds up: 6 gives 8, 8 stays 8, and both 0 and 1 give 1.
unsigned NextPowerOfTwo(unsigned value) {
    unsigned power = 1;
    while (power < value) power <<= 1;
    return power;
}

// Rounds down: 8 gives 3 and 9 gives 3 too; 0 gives 0.
unsigned Log2(unsigned value) {
    unsigned log = 0;
    while (value >>= 1) ++log;
    return log;
}

}  // namespace

// Owns the mesh and its query. The tile template points at the ground list beside it, so that list
// must stay in place and unchanged while tiles may still be baked from it.
struct NavSurface::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavTileInput tile;
    int tilesX = 0, tilesY = 0;
    std::vector<std::array<glm::vec2, 3>> ground;
    std::vector<NavPiece> fixedObstacles;
    std::set<std::pair<int, int>> dirty;
    std::uint32_t generation = 0;

    ~Impl() { Free(); }
    // The query goes first because it refers to the mesh. Detour accepts null here, and clearing
    // both pointers lets Bake and the destructor call this again.
    void Free() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }

    float TileWorld() const { return static_cast<float>(tile.tileCells) * tile.cellSize; }

    // Fills in the template for one tile and picks the obstacles whose boxes touch the tile grown
    // by the margin on every side. With 64 cells of 0.25 a tile is 16 wide, so tile (1, 0) at
    // origin 0 looks from 16 - margin to 32 + margin in x. The result points into both obstacle
    // lists, which must outlive it.
    NavTileInput InputFor(int x, int y, const std::vector<NavPiece>& switched) const {
        NavTileInput input = tile;
        input.tileX = x;
        input.tileY = y;
        const glm::vec2 lo = tile.origin + glm::vec2(x, y) * TileWorld() - NavTileMargin(tile);
        const glm::vec2 hi = lo + TileWorld() + 2 * NavTileMargin(tile);
        for (const std::vector<NavPiece>* list : {&fixedObstacles, &switched})
            for (const NavPiece& piece : *list)
                if (piece.Overlaps(lo, hi)) input.obstacles.push_back(&piece);
        return input;
    }

    void PutTile(int x, int y, const std::vector<unsigned char>& bytes) {
        // Detour refuses a tile where one already stands, so the old one is taken out first. Empty
        // bytes then leave a hole, which is right for a tile with no ground left.
        if (dtTileRef old = mesh->getTileRefAt(x, y, 0)) mesh->removeTile(old, nullptr, nullptr);
        if (bytes.empty()) return;
        // With DT_TILE_FREE_DATA the mesh frees the bytes through Detour's own allocator, so they
        // are copied into memory from dtAlloc. When addTile fails the mesh has not taken them, and
        // they are freed here.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
        std::memcpy(data, bytes.data(), bytes.size());
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0, nullptr)))
            dtFree(data);
    }

    /// Bakes the tiles side by side on a few threads (each tile is baked from plain data alone), then puts
    /// them into the mesh in order.
    void BuildTiles(const std::vector<std::pair<int, int>>& which) {
        // Collected on the calling thread before any helper starts, and kept until the end because
        // the inputs point into it.
        const std::vector<NavPiece> switched = SwitchedObstacles();
        std::vector<NavTileInput> inputs;
        inputs.reserve(which.size());
        for (auto [x, y] : which) inputs.push_back(InputFor(x, y, switched));
        std::vector<std::vector<unsigned char>> baked(inputs.size());
        // Hands out each index once, so no two threads write the same element of baked and no lock
        // is needed.
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i = next++; i < inputs.size(); i = next++) baked[i] = BakeNavTile(inputs[i]);
        };
        // Counts the calling thread, hence the helper loop starts at 1: two tiles on eight cores
        // give min(4, 8, 2) = 2, one helper and this thread. hardware_concurrency may answer 0
        // when it does not know.
        const std::size_t threads =
            std::min<std::size_t>({kMaxBakeThreads, std::max(1u, std::thread::hardware_concurrency()), inputs.size()});
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
        work();
        // Destroying a jthread joins it, so every result is complete before the mesh, which only
        // this thread changes, takes the tiles.
        helpers.clear();
        for (std::size_t i = 0; i < which.size(); ++i) PutTile(which[i].first, which[i].second, baked[i]);
    }

    static std::vector<NavPiece> SwitchedObstacles() {
        std::vector<NavPiece> pieces;
        NavRegister<NavObstacle>::ForEachFound([&](NavObstacle& obstacle) {
            // ForEachFound checks that the object is shown but not that the component is enabled,
            // so that is asked here.
            if (obstacle.ActiveAndEnabled() && obstacle.Cut().size() >= 3)
                pieces.push_back(NavPiece::Of(obstacle.Cut()));
        });
        return pieces;
    }

    // Answers 0, and leaves the output point alone, when there is no query or no ground within
    // reach.
    dtPolyRef Nearest(glm::vec2 point, float reach, glm::vec2* nearest) const {
        if (!query) return 0;
        const Vec3 center(point);
        const float extents[3] = {reach, kHeightReach, reach};
        dtPolyRef ref = 0;
        float found[3];
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, found)) || !ref) return 0;
        // Detour searches a box, whose corners lie further off than reach: with a reach of 3 a
        // point could be found about 4.24 away. This keeps the limit round.
        if (glm::distance(Flat(found), point) > reach) return 0;
        if (nearest) *nearest = Flat(found);
        return ref;
    }
};

struct NavCorridor::Impl {
    Ref<NavSurface> surface;
    dtPathCorridor corridor;
    std::uint32_t generation = 0;
    bool hasPath = false;
    bool complete = false;

    // Null when the surface is gone or has no query, which callers treat as having no ground.
    NavSurface::Impl* Mesh() const {
        NavSurface* owner = surface.Get();
        return owner && owner->impl_->query ? owner->impl_.get() : nullptr;
    }
};

NavCorridor::NavCorridor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->corridor.init(kMaxPath); }

NavCorridor::~NavCorridor() = default;

// Without ground near, the corridor keeps the position with a zero polygon, so Plan sees that
// there is no start and tries the reset again.
void NavCorridor::Reset(glm::vec2 position) {
    NavSurface::Impl* mesh = impl_->Mesh();
    impl_->hasPath = false;
    impl_->complete = false;
    if (!mesh) return;
    impl_->generation = mesh->generation;
    glm::vec2 nearest = position;
    const dtPolyRef ref = mesh->Nearest(position, impl_->surface->SnapDistance(), &nearest);
    impl_->corridor.reset(ref, Vec3(nearest));
}

bool NavCorridor::Plan(glm::vec2 target) {
    NavSurface::Impl* mesh = impl_->Mesh();
    if (!mesh) return false;
    // Polygon references belong to the ground they were found on, so after a new bake the position
    // is snapped again before searching.
    if (impl_->generation != mesh->generation || !impl_->corridor.getFirstPoly()) Reset(Position());
    impl_->hasPath = false;
    impl_->complete = false;
    const dtPolyRef start = impl_->corridor.getFirstPoly();
    glm::vec2 end = target;
    const dtPolyRef goal = mesh->Nearest(target, impl_->surface->SnapDistance(), &end);
    if (!start || !goal) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status =
        mesh->query->findPath(start, goal, impl_->corridor.getPos(), Vec3(end), &mesh->filter, path, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    glm::vec2 reached = end;
    // When the goal cannot be reached, Detour gives the way to the polygon it found closest to it.
    if (path[count - 1] != goal) {
        // No way all along: the way ends at the point of its last polygon nearest the target.
        float closest[3];
        mesh->query->closestPointOnPoly(path[count - 1], Vec3(end), closest, nullptr);
        reached = Flat(closest);
    }
    // Only the target and the polygons are replaced; the position stays where Reset or
    // MovePosition left it.
    impl_->corridor.setCorridor(Vec3(reached), path, count);
    impl_->hasPath = true;
    impl_->complete = path[count - 1] == goal && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    return true;
}

bool NavCorridor::MoveTarget(glm::vec2 target) {
    NavSurface::Impl* mesh = impl_->Mesh();
    // An incomplete way is refused because its end is not the wanted target, and sliding that end
    // would not find a way round.
    if (!mesh || !impl_->hasPath || !impl_->complete || impl_->generation != mesh->generation) return false;
    glm::vec2 end = target;
    if (!mesh->Nearest(target, impl_->surface->SnapDistance(), &end)) return false;
    if (!impl_->corridor.moveTargetPosition(Vec3(end), mesh->query, &mesh->filter)) return false;
    // Slid along a wall instead of reaching it: the way has to go round.
    return glm::distance(Target(), end) < 1e-3f;
}

// The position slides over the ground from the corridor's current polygon, so a step into a wall
// ends at the wall. Callers should go on from the returned point.
glm::vec2 NavCorridor::MovePosition(glm::vec2 position) {
    NavSurface::Impl* mesh = impl_->Mesh();
    if (!mesh || !impl_->corridor.getFirstPoly()) return position;
    impl_->corridor.movePosition(Vec3(position), mesh->query, &mesh->filter);
    return Position();
}

void NavCorridor::Straighten(glm::vec2 towards, float range) {
    NavSurface::Impl* mesh = impl_->Mesh();
    if (!mesh || !impl_->hasPath) return;
    impl_->corridor.optimizePathVisibility(Vec3(towards), range, mesh->query, &mesh->filter);
}

bool NavCorridor::Valid() const {
    NavSurface::Impl* mesh = impl_->Mesh();
    if (!mesh || impl_->generation != mesh->generation || !impl_->corridor.getFirstPoly()) return false;
    // Detour's isValid is not const though it changes nothing. Looking kMaxPath polygons ahead
    // covers the whole corridor.
    return const_cast<dtPathCorridor&>(impl_->corridor).isValid(kMaxPath, mesh->query, &mesh->filter);
}

// Tells only how the last Plan ended; a later bake does not reset it, so ask Valid about the
// ground.
bool NavCorridor::HasPath() const { return impl_->hasPath; }

bool NavCorridor::Complete() const { return impl_->hasPath && impl_->complete; }

glm::vec2 NavCorridor::Position() const { return Flat(impl_->corridor.getPos()); }

glm::vec2 NavCorridor::Target() const { return Flat(impl_->corridor.getTarget()); }

int NavCorridor::Corners(glm::vec2* out, int max) const {
    NavSurface::Impl* mesh = impl_->Mesh();
    if (!mesh || !impl_->hasPath || max <= 0) return 0;
    // Detour writes three floats, a flag and a polygon for each corner, up to max of them.
    std::vector<float> vertices(3 * static_cast<std::size_t>(max));
    std::vector<unsigned char> flags(static_cast<std::size_t>(max));
    std::vector<dtPolyRef> polys(static_cast<std::size_t>(max));
    const int count = const_cast<dtPathCorridor&>(impl_->corridor)
                          .findCorners(vertices.data(), flags.data(), polys.data(), max, mesh->query, &mesh->filter);
    for (int i = 0; i < count; ++i) out[i] = Flat(&vertices[3 * static_cast<std::size_t>(i)]);
    return count;
}

// Adds up the straight legs through the corners. From (0, 0) round (3, 4) to (3, 10) gives 5 + 6 =
// 11; the start is also among the points and adds 0.
float NavCorridor::RemainingDistance() const {
    NavSurface::Impl* mesh = impl_->Mesh();
    if (!mesh || !impl_->hasPath) return 0;
    float points[3 * kMaxPath];
    int count = 0;
    mesh->query->findStraightPath(impl_->corridor.getPos(), impl_->corridor.getTarget(), impl_->corridor.getPath(),
                                  impl_->corridor.getPathCount(), points, nullptr, nullptr, &count, kMaxPath);
    float distance = 0;
    glm::vec2 from = Position();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 to = Flat(&points[3 * i]);
        distance += glm::distance(from, to);
        from = to;
    }
    return distance;
}

NavSurface::NavSurface() : impl_(std::make_unique<Impl>()) {}

NavSurface::~NavSurface() { NavRegister<NavSurface>::Leave(*this); }

void NavSurface::OnCreate() { NavRegister<NavSurface>::Join(*this); }

void NavSurface::Start() {
    if (!Baked()) Bake();
}

// The query is made last in Bake and freed on failure, so its presence means that the whole setup
// succeeded.
bool NavSurface::Baked() const { return impl_->query != nullptr; }

std::uint32_t NavSurface::Generation() const { return impl_->generation; }

void NavSurface::Bake() {
    Impl& impl = *impl_;
    impl.Free();
    impl.ground.clear();
    impl.fixedObstacles.clear();
    impl.dirty.clear();
    // Raised before anything can fail, so corridors over the freed mesh turn invalid even if no
    // new one is made.
    ++impl.generation;

    const SceneObject& object = Owner();
    std::vector<glm::vec2> outline;
    if (boundary_.size() >= 3) {
        for (glm::vec2 point : boundary_) outline.push_back(object.TransformPoint(point));
    } else {
        const glm::vec2 half = size_ * 0.5f;
        for (glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y), glm::vec2(half.x, half.y),
                                 glm::vec2(-half.x, half.y)})
            outline.push_back(object.TransformPoint(corner));
    }
    impl.ground = Triangulate(outline);
    // Written as a negation so that NaN is refused as well as zero and negative sizes.
    if (impl.ground.empty() || !(cellSize_ > 0)) {
        Log::Warning("{}: no walkable area to bake", LogName());
        return;
    }

    for (const auto& polygon : obstacles_) {
        std::vector<glm::vec2> world;
        world.reserve(polygon.size());
        for (glm::vec2 point : polygon) world.push_back(object.TransformPoint(point));
        // A NavPiece is convex but a given outline need not be, so it is cut into triangles.
        for (const auto& triangle : Triangulate(world))
            impl.fixedObstacles.push_back(NavPiece::Of({triangle[0], triangle[1], triangle[2]}));
    }
    for (Collider* collider : Engine::Current().Scenes().FindComponents<Collider>()) {
        if (!collider->Enabled() || collider->IsTrigger()) continue;
        // Layer 3 counts when bit 3 of the mask is set.
        if (!((obstacleLayers_ >> collider->Owner().Layer()) & 1u)) continue;
        const Rigidbody* body = collider->Owner().GetComponentInParent<Rigidbody>();
        if (body && body->Enabled() && body->Type() != BodyType::static_) continue;  // it moves: not the map
        for (auto& piece : collider->WorldPolygons()) impl.fixedObstacles.push_back(NavPiece::Of(std::move(piece)));
    }

    glm::vec2 lo = outline[0], hi = outline[0];
    for (glm::vec2 point : outline) {
        lo = glm::min(lo, point);
        hi = glm::max(hi, point);
    }
    // Resetting brings back the default tileCells. The cell size has to be set before TileWorld is
    // read below.
    impl.tile = {};
    impl.tile.cellSize = cellSize_;
    impl.tile.agentRadius = agentRadius_;
    impl.tile.origin = lo;
    impl.tile.ground = &impl.ground;
    const float tileWorld = impl.TileWorld();
    // Rounds up so that the last tile covers the rest: an area 40 wide with tiles of 16 needs 3.
    // There is at least one tile either way.
    impl.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWorld)));
    impl.tilesY = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / tileWorld)));

    // Detour packs tile and polygon numbers into one reference. A grid of 3 by 2 is 6 tiles,
    // rounded up to 8, which takes 3 bits and leaves 19 for 524288 polygons per tile. With 32-bit
    // references, 22 bits for both leave the 10 that Detour requires for its salt.
    const unsigned tiles = NextPowerOfTwo(static_cast<unsigned>(impl.tilesX * impl.tilesY));
    const unsigned tileBits = std::min(Log2(tiles), 14u);
    dtNavMeshParams params{};
    params.orig[0] = lo.x;
    params.orig[1] = 0;
    params.orig[2] = lo.y;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = static_cast<int>(1u << tileBits);
    params.maxPolys = static_cast<int>(1u << (22 - tileBits));
    impl.mesh = dtAllocNavMesh();
    if (!impl.mesh || dtStatusFailed(impl.mesh->init(&params))) {
        Log::Error("{}: the walkable area could not be set up", LogName());
        impl.Free();
        return;
    }
    std::vector<std::pair<int, int>> all;
    for (int y = 0; y < impl.tilesY; ++y)
        for (int x = 0; x < impl.tilesX; ++x) all.emplace_back(x, y);
    impl.BuildTiles(all);
    impl.query = dtAllocNavMeshQuery();
    if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh, kMaxSearchNodes))) {
        Log::Error("{}: the walkable area could not be searched", LogName());
        impl.Free();
    }
}

// Grows the box by the bake margin, since an obstacle beside a tile changes it too, and clamps to
// the grid. With origin 0, tiles of 16 and a margin of 1, a box from 14 to 15.5 in x marks columns
// 0 and 1. A box wholly off the grid gives an empty range. Nothing is noted while unbaked, as Bake
// reads the switched obstacles itself.
void NavSurface::MarkChanged(glm::vec2 min, glm::vec2 max) {
    Impl& impl = *impl_;
    if (!Baked()) return;
    const float margin = NavTileMargin(impl.tile);
    const float tileWorld = impl.TileWorld();
    const int x0 = std::max(0, static_cast<int>(std::floor((min.x - margin - impl.tile.origin.x) / tileWorld)));
    const int y0 = std::max(0, static_cast<int>(std::floor((min.y - margin - impl.tile.origin.y) / tileWorld)));
    const int x1 =
        std::min(impl.tilesX - 1, static_cast<int>(std::floor((max.x + margin - impl.tile.origin.x) / tileWorld)));
    const int y1 =
        std::min(impl.tilesY - 1, static_cast<int>(std::floor((max.y + margin - impl.tile.origin.y) / tileWorld)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) impl.dirty.insert({x, y});
}

// The set holds a tile once however many obstacles touched it. The new generation makes every
// corridor on this surface invalid, also those that cross none of the rebuilt tiles.
void NavSurface::Refresh() {
    Impl& impl = *impl_;
    if (impl.dirty.empty() || !Baked()) return;
    impl.BuildTiles({impl.dirty.begin(), impl.dirty.end()});
    impl.dirty.clear();
    ++impl.generation;
}

// Does not refresh first, so tiles marked since the last Refresh still answer with their old
// ground.
std::optional<glm::vec2> NavSurface::SamplePosition(glm::vec2 point, float maxDistance) const {
    glm::vec2 nearest;
    if (!impl_->Nearest(point, maxDistance, &nearest)) return std::nullopt;
    return nearest;
}

std::optional<glm::vec2> NavSurface::NearestWalkable(glm::vec2 point, float maxDistance) {
    std::optional<glm::vec2> best;
    // The callback returns nothing, so the walk visits all surfaces. On equal distances the one
    // registered earlier wins.
    NavRegister<NavSurface>::ForEachFound([&](NavSurface& surface) {
        if (!surface.Baked()) return;
        surface.Refresh();
        const auto ground = surface.SamplePosition(point, maxDistance);
        if (ground && (!best || glm::distance(*ground, point) < glm::distance(*best, point))) best = ground;
    });
    return best;
}

// Refreshes first so that the way respects obstacles just switched. The corners stay empty when
// either end has no ground within the snap distance.
NavPath NavSurface::FindPath(glm::vec2 from, glm::vec2 to) {
    Refresh();
    NavPath path;
    auto corridor = MakeCorridor();
    corridor->Reset(from);
    if (!corridor->Plan(to)) return path;
    path.complete = corridor->Complete();
    // Detour leaves out corners that lie right at the position, so the start is added by hand.
    path.corners.push_back(corridor->Position());
    glm::vec2 corners[kMaxPath];
    const int count = corridor->Corners(corners, kMaxPath);
    path.corners.insert(path.corners.end(), corners, corners + count);
    return path;
}

// The corridor has no position yet: call Reset before Plan. Its constructor is private, which
// rules out make_unique for the outer object.
std::unique_ptr<NavCorridor> NavSurface::MakeCorridor() {
    auto impl = std::make_unique<NavCorridor::Impl>();
    impl->surface = this;
    return std::unique_ptr<NavCorridor>(new NavCorridor(std::move(impl)));
}

}  // namespace engine
