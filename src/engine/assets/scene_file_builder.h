#pragma once

#include "engine/assets/template_builder.h"
#include "engine/assets/tile_map.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_manager.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Builds named scenes from their files, content/scenes/NAME.json:
/// {"objects": [inline objects or {"template": path, ...overrides}], "map": "maps/NAME.tmj"}. Installers are
/// components like any other. The map's objects that name a template are built at their places.
class SceneFileBuilder {
public:
    explicit SceneFileBuilder(AssetStore& assets, const ComponentRegistry& registry = ComponentRegistry::Shared());

    /// What a map gives beyond its objects (tile layers to draw, walkable ground...); the game sets it.
    std::function<void(const TileMap& map, Scene& scene)> onMap;
    /// Objects built before the load waits a frame.
    std::size_t objectsPerFrame = 16;

    /// The builder for SceneManager::SetBuilder; this object must outlive the loads.
    SceneBuilder AsSceneBuilder();
    Task<> Build(Scene& scene, SceneLoad& load);

    /// The file of a scene, whose name is matched without regard to case, as "scenes/Menu.json".
    std::string FileOf(std::string_view sceneName) const;

    /// Builds every object of a scene file and of its map without showing any, reporting each fault and
    /// going on with the next object.
    void Check(std::string_view file, const std::function<void(const ContentError&)>& report);

private:
    struct Entry;
    /// The objects to build; a fault of the map goes to report when there is one (and is thrown otherwise).
    std::vector<Entry> Entries(std::string_view file, std::shared_ptr<const TileMap>& map,
                               const std::function<void(const ContentError&)>* report = nullptr);

    TemplateBuilder templates_;
};

}  // namespace engine
