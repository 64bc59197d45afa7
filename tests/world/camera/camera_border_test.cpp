/*
 * Checks that a camera border finds the corners of a tile layer, joins them into a polygon and
 * keeps the game camera inside it. The first tests work on layers drawn as text, the next ones on
 * a live border that hands its polygon to a camera in another scene. The last one recomputes the
 * border of each listed place from its map and compares it with the points stored in the scene.
 * Cameras are found either through the CameraViewChanger instance or, without one, by what they
 * draw to, so the fixtures differ in whether that instance exists.
 */
#include "world/camera/camera_border.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/tile_map.h"
#include "engine/physics/points_collider.h"
#include "engine/physics/polygon.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "world/camera/camera_view_changer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A tile layer drawn as text, top row first: '#' holds a tile.
engine::MapTileLayer Layer(const std::vector<std::string>& rows) {
    // The gids run row by row from the top, so cell (column, row) is at row * width + column. The
    // width comes from the first row: there must be at least one, and all must be equally long.
    engine::MapTileLayer layer;
    layer.name = "Ground";
    layer.height = static_cast<int>(rows.size());
    layer.width = static_cast<int>(rows.front().size());
    for (const auto& row : rows)
        for (const char cell : row) layer.gids.push_back(cell == '#' ? 1u : 0u);
    return layer;
}

/// The cell of a layer drawn as text, by column and row from the top.
CameraBorder::Cell At(int column, int row) { return {column, -1 - row}; }

TEST(CameraBorderCorners, ACornerIsWhereThreeNeighboursInARowDifferAndTheRunReachesAnOrthogonalOne) {
    const CameraBorder border;
    const auto single = Layer({"...", ".#.", "..."});
    EXPECT_TRUE(border.isAngle(single, At(1, 1)));

    const auto block = Layer({".....", ".###.", ".###.", ".###.", "....."});
    struct Case {
        int column, row;
        bool corner;
    };
    // The block fills columns and rows 1 to 3. Its four outer corners count; its middle, the
    // middles of its sides and the empty cell at (0, 0) do not.
    for (const Case& each : {Case{2, 2, false}, Case{1, 1, true}, Case{3, 1, true}, Case{1, 3, true}, Case{3, 3, true},
                             Case{2, 1, false}, Case{1, 2, false}, Case{0, 0, false}})
        EXPECT_EQ(border.isAngle(block, At(each.column, each.row)), each.corner) << each.column << ", " << each.row;

    // Gid flip bits do not make an empty cell.
    auto flipped = single;
    // Index 4 is the middle cell: row 1 * width 3 + column 1. The flip bit shares the number with
    // the tile's gid, so the border must not take the combined value for something else than a
    // tile.
    flipped.gids[4] = 1u | engine::TileGid::flipX;
    EXPECT_TRUE(border.isAngle(flipped, At(1, 1)));
}

TEST(CameraBorderCorners, AFullRectangleOfGroundGivesAPolygonThatDoesNotCrossItself) {
    const CameraBorder border;
    // The ground reaches the edge of the layer on all sides, so cells beyond it have to count as
    // empty for any corner to be found.
    const auto ground = Layer({"####", "####", "####"});
    const auto points = border.PointsOf(ground, {2, 2});
    // The bottom-left corners of the four corner cells, in order round the middle.
    const std::vector<glm::vec2> expected{{0, -6}, {6, -6}, {6, -2}, {0, -2}};
    EXPECT_EQ(points, expected);
    // SignedArea2 gives twice the area, positive when the points run counterclockwise: 2 * 24 =
    // 48. The same four points in a crossing order would cancel out to 0.
    EXPECT_FLOAT_EQ(engine::SignedArea2(points), 2 * 6 * 4);
}

// No CameraViewChanger is made here, so the border has to look for the camera by itself.
class CameraBorderWithoutZoomTest : public testing_support::EngineTest {};

TEST_F(CameraBorderWithoutZoomTest, TheCameraThatDrawsTheScreenIsConfinedWhenNoZoomIsThere) {
    // Created before the screen camera, so a search that simply took the first camera would
    // confine the wrong one.
    auto& drawnToTexture = scene_->CreateObject("Map camera").AddComponent<engine::Camera>();
    drawnToTexture.SetTargetTexture(engine::Texture::CreateTarget(8, 8));
    auto& screen = scene_->CreateObject("Camera").AddComponent<engine::Camera>();
    auto& sector = engine_.Scenes().CreateScene("Sector");
    auto& object = sector.CreateObject("Camera border");
    object.SetActive(false);
    auto& polygon = object.AddComponent<engine::PolygonCollider>();
    polygon.SetPoints({{0, -4}, {6, -4}, {6, 0}, {0, 0}});
    object.AddComponent<CameraBorder>().polygonCollider = &polygon;
    // Activation alone confines the camera; no frame runs before the check. The object stands at
    // the origin, so its own points and the world's are the same.
    object.SetActive(true);
    EXPECT_EQ(screen.Confiner(), polygon.Points());
    EXPECT_TRUE(drawnToTexture.Confiner().empty());
}

class CameraBorderTest : public testing_support::EngineTest {
protected:
    CameraBorderTest() {
        auto& rig = scene_->CreateObject("Camera");
        rig.SetActive(false);
        lens = &rig.AddComponent<engine::Camera>();
        auto& zoom = rig.AddComponent<CameraViewChanger>();
        zoom.camera = lens;
        rig.SetActive(true);
    }
    // The instance is static. Left set, it would point to a destroyed component, and the tests
    // that expect no zoom would find one.
    ~CameraBorderTest() override { CameraViewChanger::SetInstance(nullptr); }

    engine::Camera* lens = nullptr;
};

TEST_F(CameraBorderTest, JoiningTheSectorConfinesTheGameCameraAndLeavingFreesIt) {
    auto& sector = engine_.Scenes().CreateScene("Sector");
    auto& object = sector.CreateObject("Camera border");
    object.SetActive(false);
    object.SetPosition({10, 5});
    auto& polygon = object.AddComponent<engine::PolygonCollider>();
    polygon.SetPoints({{0, -20}, {30, -20}, {30, 0}, {0, 0}});
    auto& border = object.AddComponent<CameraBorder>();
    border.polygonCollider = &polygon;
    object.SetActive(true);
    Frame();

    // The confiner is in world coordinates: each point is moved by the object's position (10, 5),
    // so (0, -20) becomes (10, -15) and (30, 0) becomes (40, 5).
    const std::vector<glm::vec2> expected{{10, -15}, {40, -15}, {40, 5}, {10, 5}};
    EXPECT_EQ(lens->Confiner(), expected);
    EXPECT_EQ(polygon.World(), nullptr);  // a shape for the camera, never a wall

    object.Destroy();
    // The camera is freed by the frame after Destroy, so the confiner is read only then.
    Frame();
    EXPECT_TRUE(lens->Confiner().empty());
}

TEST_F(CameraBorderTest, EachPlacesBorderIsTheOneItsGroundGives) {
    engine::AssetStore assets(GREYFEN_CONTENT_DIR);
    scene_->Context().Bind(assets);
    // The bar's floor and the second sector's ground are shifted in their maps, west of x = 0 and north of y = 0.
    for (const std::string name : {"Sector13", "Sector14", "BarScene"}) {
        SCOPED_TRACE(name);
        nlohmann::json scene;
        std::ifstream(std::string(GREYFEN_CONTENT_DIR) + "/scenes/" + name + ".json") >> scene;
        // Stays null when no object has the expected name, and the assertion below then stops the
        // test before its components are read.
        nlohmann::json authored;
        for (const auto& entry : scene["objects"])
            if (entry.value("name", "") == "Camera border") authored = entry;
        ASSERT_TRUE(authored.is_object());

        auto& object = scene_->CreateObject("Camera border " + name);
        object.SetActive(false);
        auto& polygon = object.AddComponent<engine::PolygonCollider>();
        auto& border = object.AddComponent<CameraBorder>();
        border.polygonCollider = &polygon;
        for (const auto& component : authored["components"])
            if (component["type"] == "CameraBorder") {
                border.tilemap = component["tilemap"];
                border.tileLayer = component["tileLayer"];
            } else if (component["type"] == "PolygonCollider") {
                std::vector<glm::vec2> points;
                for (const auto& point : component["points"]) points.emplace_back(point[0], point[1]);
                polygon.SetPoints(points);
            }
        // A copy, taken before the border can touch the collider. Fitting overwrites the polygon's
        // points, and without the copy they would be compared with themselves.
        const std::vector<glm::vec2> stored = polygon.Points();
        object.SetActive(true);
        // Works the polygon out again from the tile map. The comparison is exact, so a change to a
        // place's ground also needs new points in its scene.
        border.FitColliderToTilemap();
        EXPECT_EQ(polygon.Points(), stored);

        // The sectors' ground spans at least 240 x 160 units.
        if (name != "BarScene") {
            const auto map = engine::TileMap::Load(border.tilemap, assets);
            // Tiles times pixels per tile, divided by pixels per unit, gives the size in world
            // units. The bar is left out because this minimum holds for the sectors only.
            EXPECT_GE(map->width * map->tileWidth / engine::TileMap::pixelsPerUnit, 240);
            EXPECT_GE(map->height * map->tileHeight / engine::TileMap::pixelsPerUnit, 160);
        }
        // Removes the border before the next place adds its own, so that one at a time acts on the
        // scene.
        object.Destroy();
    }
}

}  // namespace
}  // namespace greyfen
