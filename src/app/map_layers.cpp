#include "app/map_layers.h"

#include "engine/assets/tile_map.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <limits>

namespace greyfen {

void ShowTileLayers(const engine::TileMap& map, engine::Scene& scene, engine::AssetStore& assets) {
    engine::SceneObject& root = scene.CreateObject("Map");
    // Things on the ground sort by the height of their foot, over the whole range of orders; the ground
    // takes the lowest, and its layers keep their authored order among themselves.
    int order = std::numeric_limits<int>::min();
    for (const engine::MapTileLayer& layer : map.tileLayers) {
        if (!layer.visible) continue;
        engine::SceneObject& object = root.CreateChild(layer.name);
        object.SetLocalPosition(layer.offset);
        auto& renderer = object.AddComponent<engine::TileLayerRenderer>();
        renderer.SetData(map.DrawingData(layer, assets));
        renderer.SetPixelsPerUnit(engine::TileMap::pixelsPerUnit);
        renderer.SetColor(engine::Color::White().WithAlpha(layer.opacity));
        renderer.SetOrderInLayer(order++);
    }
}

}  // namespace greyfen
