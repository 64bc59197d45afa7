#pragma once

#include "engine/physics/collision_matrix.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavSurface;

/// A way over the walkable area: its corners from start to end. When the end cannot be reached it leads as
/// near as it gets and is not complete.
struct NavPath {
    std::vector<glm::vec2> corners;
    bool complete = false;
};

/// An agent's way across a surface, kept as the list of ground polygons that it crosses, so that a small move
/// of either end adjusts the way instead of searching it again.
class NavCorridor {
public:
    ~NavCorridor();

    /// Starts anew at a point, with no way.
    void Reset(glm::vec2 position);
    /// Searches the way from the current position to the target; false when the target has no ground near.
    bool Plan(glm::vec2 target);
    /// Follows a target that moved a little; false when it could not, and the way must be searched again.
    bool MoveTarget(glm::vec2 target);
    /// Follows the agent to a new position and answers the nearest point on the ground along its way.
    glm::vec2 MovePosition(glm::vec2 position);
    /// Takes a shortcut when the way ahead bends more than it need.
    void Straighten(glm::vec2 towards, float range);

    /// False once the ground under it was baked again or its surface is gone.
    bool Valid() const;
    bool HasPath() const;
    bool Complete() const;
    glm::vec2 Position() const;
    glm::vec2 Target() const;
    /// Up to max corners ahead, the last one the target when it is that near.
    int Corners(glm::vec2* out, int max) const;
    float RemainingDistance() const;

private:
    friend class NavSurface;
    struct Impl;
    explicit NavCorridor(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The walkable area of a map: a rectangle around its object (or a polygon) minus obstacles, which are the
/// static solid colliders on the chosen layers, polygons given by the map, and the NavObstacles that are
/// switched on. It is baked in tiles; switching an obstacle bakes the tiles under it again. Baked at start
/// unless it was baked before.
class NavSurface final : public Component {
public:
    static void Describe(Schema<NavSurface>& schema) {
        schema.Optional("size", &NavSurface::size_);
        schema.Optional("boundary", &NavSurface::boundary_);
        schema.Optional("obstacles", &NavSurface::obstacles_);
        schema.Optional("obstacleLayers", &NavSurface::obstacleLayers_);
        schema.Optional("agentRadius", &NavSurface::agentRadius_);
        schema.Optional("cellSize", &NavSurface::cellSize_);
        schema.Optional("snapDistance", &NavSurface::snapDistance_);
    }

    NavSurface();
    ~NavSurface() override;

    /// The full size of the rectangle around the object, used when there is no boundary.
    void SetSize(glm::vec2 size) { size_ = size; }
    /// An outline in the object's frame.
    void SetBoundary(std::vector<glm::vec2> boundary) { boundary_ = std::move(boundary); }
    /// Outlines in the object's frame.
    void SetObstacles(std::vector<std::vector<glm::vec2>> obstacles) { obstacles_ = std::move(obstacles); }
    void SetObstacleLayers(LayerMask layers) { obstacleLayers_ = layers; }
    /// The clearance that agents keep from walls and obstacles.
    float AgentRadius() const { return agentRadius_; }
    void SetAgentRadius(float radius) { agentRadius_ = radius; }
    void SetCellSize(float size) { cellSize_ = size; }
    /// How far from the ground a point may be and still be snapped onto it.
    float SnapDistance() const { return snapDistance_; }

    /// Bakes the whole area from the map as it stands now.
    void Bake();
    bool Baked() const;
    /// Bakes again the tiles where obstacles were switched since; cheap when there were none.
    void Refresh();
    /// Grows each time ground is baked.
    std::uint32_t Generation() const;

    /// The nearest walkable point within the distance.
    std::optional<glm::vec2> SamplePosition(glm::vec2 point, float maxDistance) const;
    /// The nearest walkable point of all the baked surfaces of the loaded scenes within the distance (the
    /// point itself when it is walkable); nothing when no ground is that near.
    static std::optional<glm::vec2> NearestWalkable(glm::vec2 point, float maxDistance);
    NavPath FindPath(glm::vec2 from, glm::vec2 to);
    std::unique_ptr<NavCorridor> MakeCorridor();

    /// An obstacle switched in this box of the world: its tiles are baked again at the next Refresh.
    void MarkChanged(glm::vec2 min, glm::vec2 max);

protected:
    void OnCreate() override;
    void Start() override;

private:
    friend class NavCorridor;
    struct Impl;

    glm::vec2 size_{0, 0};
    std::vector<glm::vec2> boundary_;
    std::vector<std::vector<glm::vec2>> obstacles_;
    LayerMask obstacleLayers_ = kAllLayers;
    float agentRadius_ = 0.5f;
    float cellSize_ = 0.25f;
    float snapDistance_ = 3;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
