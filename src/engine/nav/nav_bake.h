#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace engine {

/// A convex polygon of the map with its bounding box.
struct NavPiece {
    std::vector<glm::vec2> points;
    glm::vec2 min{0, 0}, max{0, 0};

    static NavPiece Of(std::vector<glm::vec2> points);
    bool Overlaps(glm::vec2 lo, glm::vec2 hi) const {
        return min.x <= hi.x && max.x >= lo.x && min.y <= hi.y && max.y >= lo.y;
    }
};

/// What one tile of a walkable area is baked from: ground triangles minus obstacles, all in the world.
struct NavTileInput {
    float cellSize = 0.25f;
    float agentRadius = 0.5f;
    int tileCells = 64;
    glm::vec2 origin{0, 0};  ///< the corner of tile (0, 0)
    int tileX = 0, tileY = 0;
    const std::vector<std::array<glm::vec2, 3>>* ground = nullptr;
    std::vector<const NavPiece*> obstacles;  ///< those near the tile
};

/// Bakes one tile into the data that the navigation mesh takes, or nothing when no ground is left in it.
/// The map's x and y become the baker's x and z; the ground is flat.
std::vector<unsigned char> BakeNavTile(const NavTileInput& input);

/// How far outside its tile a bake looks, in the world: obstacles this close change the tile.
float NavTileMargin(const NavTileInput& input);

}  // namespace engine
