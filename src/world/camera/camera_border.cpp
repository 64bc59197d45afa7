#include "world/camera/camera_border.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/tile_map.h"
#include "engine/physics/points_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "world/camera/camera_view_changer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace greyfen {
namespace {

bool HasTile(const engine::MapTileLayer& layer, CameraBorder::Cell cell) {
    const int column = cell.x, row = -1 - cell.y;
    if (column < 0 || row < 0 || column >= layer.width || row >= layer.height) return false;
    return engine::TileGid::Id(layer.At(column, row)) != 0;
}

/// The first camera of the loaded scenes that draws on the screen, outside the border's own scene.
engine::Camera* ScreenCameraOutside(const engine::Scene* own) {
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& scene = scenes.SceneAt(i);
        if (&scene == own) continue;
        for (std::size_t root = 0; root < scene.RootCount(); ++root)
            for (engine::Camera* camera : scene.Root(root).GetComponentsInChildren<engine::Camera>())
                if (!camera->TargetTexture()) return camera;
    }
    return nullptr;
}

/// Puts the corners in order round their middle, so that any outline that can be seen whole from its
/// middle (a rectangle of ground among them) comes out as a polygon that does not cross itself.
void OrderAroundMiddle(std::vector<glm::vec2>& points) {
    if (points.empty()) return;
    glm::vec2 middle{0, 0};
    for (const glm::vec2 point : points) middle += point;
    middle /= static_cast<float>(points.size());
    std::stable_sort(points.begin(), points.end(), [middle](glm::vec2 a, glm::vec2 b) {
        const float angleA = std::atan2(a.y - middle.y, a.x - middle.x);
        const float angleB = std::atan2(b.y - middle.y, b.x - middle.x);
        if (angleA != angleB) return angleA < angleB;
        const glm::vec2 da = a - middle, db = b - middle;
        return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
    });
}

}  // namespace

void CameraBorder::Describe(engine::Schema<CameraBorder>& schema) {
    schema.Optional("polygonCollider", &CameraBorder::polygonCollider);
    schema.Optional("tilemap", &CameraBorder::tilemap);
    schema.Optional("tileLayer", &CameraBorder::tileLayer);
    schema.Action("FitColliderToTilemap", &CameraBorder::FitColliderToTilemap);
}

bool CameraBorder::isAngle(const engine::MapTileLayer& layer, Cell cell) const {
    const bool own = HasTile(layer, cell);
    int counter = 0;
    for (std::size_t step = 0; step <= pointsAngles.size(); ++step) {
        const std::size_t index = step % pointsAngles.size();
        const Cell offset = pointsAngles[index];
        const bool other = HasTile(layer, {cell.x + offset.x, cell.y + offset.y});
        if (other == own) {
            counter = 0;
        } else if (counter < 2) {
            ++counter;
        } else if (offset.x == 0 || offset.y == 0) {
            return true;  // the third differing neighbour in a row, or later, and an orthogonal one
        }
    }
    return false;
}

std::vector<glm::vec2> CameraBorder::PointsOf(const engine::MapTileLayer& layer, glm::vec2 cellSize) const {
    std::vector<glm::vec2> points;
    // The cell bounds: columns 0 to width, rows y = -height to 0, the far ends included.
    for (int y = -layer.height; y <= 0; ++y)
        for (int x = 0; x <= layer.width; ++x)
            if (isAngle(layer, {x, y}))
                points.emplace_back(cellSize.x * static_cast<float>(x), cellSize.y * static_cast<float>(y));
    OrderAroundMiddle(points);
    return points;
}

void CameraBorder::FitColliderToTilemap() {
    engine::PolygonCollider* polygon = polygonCollider.Get();
    if (!polygon) throw std::runtime_error("the camera border has no polygon to fit");
    if (!assets) throw std::runtime_error("the camera border has no content to read its map from");
    polygon->SetPoints({});
    const auto map = engine::TileMap::Load(tilemap, *assets);
    const auto layer = std::find_if(map->tileLayers.begin(), map->tileLayers.end(),
                                    [this](const engine::MapTileLayer& each) { return each.name == tileLayer; });
    if (layer == map->tileLayers.end())
        throw std::runtime_error(tilemap + ": no tile layer \"" + tileLayer + "\" for the camera border");
    const glm::vec2 cell{static_cast<float>(map->tileWidth) / engine::TileMap::pixelsPerUnit,
                         static_cast<float>(map->tileHeight) / engine::TileMap::pixelsPerUnit};
    // A layer shifted in the map lies shifted in the world, and its border with it.
    std::vector<glm::vec2> points = PointsOf(*layer, cell);
    for (glm::vec2& point : points) point += layer->offset;
    polygon->SetPoints(std::move(points));
}

std::vector<glm::vec2> CameraBorder::WorldPoints() const {
    std::vector<glm::vec2> points;
    const engine::PolygonCollider* polygon = polygonCollider.Get();
    if (!polygon) return points;
    points.reserve(polygon->Points().size());
    for (const glm::vec2 point : polygon->Points())
        points.push_back(polygon->Owner().TransformPoint(point + polygon->Offset()));
    return points;
}

void CameraBorder::Init(engine::Camera* virtualCamera) {
    if (engine::Camera* previous = confinedCamera.Get(); previous && previous != virtualCamera)
        previous->SetConfiner({});
    confinedCamera = virtualCamera;
    confiner = virtualCamera ? WorldPoints() : std::vector<glm::vec2>{};
    if (virtualCamera) virtualCamera->SetConfiner(confiner);
}

engine::Camera* CameraBorder::ScreenCamera() const { return ScreenCameraOutside(&Owner().GetScene()); }

void CameraBorder::Inject(engine::Container& container) {
    assets = container.TryResolve<engine::AssetStore>();
    // The border is a shape for the camera only: it never joins the physics, so that no cast or overlap
    // meets it.
    if (engine::PolygonCollider* polygon = polygonCollider.Get()) polygon->SetEnabled(false);
    // The camera lives in the game scene, below the sector: bound where the sector can see it, the one that
    // the game scene's zoom drives, or else the camera that draws the game's screen.
    engine::Camera* camera = container.TryResolve<engine::Camera>();
    if (!camera)
        if (const CameraViewChanger* zoom = CameraViewChanger::Instance()) camera = zoom->camera.Get();
    if (!camera) camera = ScreenCamera();
    Init(camera);
}

void CameraBorder::OnDestroy() {
    // Leaving the sector frees the camera, unless another border has taken it meanwhile.
    engine::Camera* camera = confinedCamera.Get();
    if (camera && camera->Confiner() == confiner) camera->SetConfiner({});
}

}  // namespace greyfen
