#include "app/project_context.h"

#include "app/game.h"
#include "core/saves/common_data.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"

namespace greyfen {

void ProjectContext::Install(Game& game) {
    SaveLoad::Use(&game.Data(), game.Options().configuration.saveKey);
    LoadResources::UseAssets(&game.Assets());
    engine::Engine& engine = game.GetEngine();
    engine::Container& project = engine.ProjectContext();
    // The loader installs as it comes alive on its object (factions, then skins); the run's context then
    // holds it for every scene.
    auto& object = engine.Scenes().LastingScene().CreateObject("ProjectContext");
    auto& loader = object.AddComponent<LoadResources>();
    project.Bind(loader);
}

void ProjectContext::Uninstall() {
    SaveLoad::Use(nullptr, "");
    LoadResources::UseAssets(nullptr);
    LoadResources::Reset();
    CommonData::Reset();
}

}  // namespace greyfen
