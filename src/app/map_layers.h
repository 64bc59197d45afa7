#pragma once

namespace engine {
class AssetStore;
class Scene;
struct TileMap;
}  // namespace engine

namespace greyfen {

/// Shows a map's visible tile layers in a scene, under one object named "Map", behind everything that
/// stands on the ground.
void ShowTileLayers(const engine::TileMap& map, engine::Scene& scene, engine::AssetStore& assets);

}  // namespace greyfen
