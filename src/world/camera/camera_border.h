#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class Camera;
class PolygonCollider;
struct MapTileLayer;
}  // namespace engine

namespace greyfen {

/// A sector's camera border: the polygon that the game's camera may not leave, made from the corners of the
/// sector's ground tiles. The polygon is authored with the sector (FitColliderToTilemap writes a first
/// version); joining the sector hands it to the camera as its confiner, and leaving frees the camera again.
class CameraBorder final : public engine::Component {
public:
    static void Describe(engine::Schema<CameraBorder>& schema);

    /// A cell of a tile layer: x is the column, y grows upwards (row 0 of the layer is y = -1), so that a
    /// cell's bottom-left corner lies at (x, y) times the cell size from the layer's top-left corner.
    struct Cell {
        int x = 0, y = 0;
    };

    /// The border polygon; its points are relative to its object. It is a shape only, kept out of the physics.
    engine::Ref<engine::PolygonCollider> polygonCollider;
    /// The sector's ground: the map's path and the name of its tile layer.
    std::string tilemap;
    std::string tileLayer = "Ground";
    /// The eight neighbours in clockwise order from the north.
    std::array<Cell, 8> pointsAngles{{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

    /// Makes the border the camera's confiner (nullptr: none).
    void Init(engine::Camera* virtualCamera);
    /// The border polygon in the world.
    std::vector<glm::vec2> WorldPoints() const;

    /// Builds the polygon again from the ground tile layer (an authoring step: the map is read from the
    /// content).
    void FitColliderToTilemap();
    /// The border points of a tile layer, relative to its top-left corner.
    std::vector<glm::vec2> PointsOf(const engine::MapTileLayer& layer, glm::vec2 cellSize) const;
    /// Whether a cell is a corner of the filled area: going round it clockwise from the north (the north
    /// once more at the end), three neighbours in a row differ from it and the run reaches an orthogonal one.
    bool isAngle(const engine::MapTileLayer& layer, Cell cell) const;

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    /// The camera of another loaded scene that draws on the screen, or nullptr.
    engine::Camera* ScreenCamera() const;

    engine::AssetStore* assets = nullptr;
    engine::Ref<engine::Camera> confinedCamera;
    std::vector<glm::vec2> confiner;  ///< what it gave that camera
};

}  // namespace greyfen
