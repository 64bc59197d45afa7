#include "app/project_context.h"

#include "app/game.h"
#include "app/installers/project_context_installer.h"
#include "core/saves/common_data.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"
#include "model/items/item_database.h"
#include "model/items/rarity_config.h"
#include "world/locations/scene_transaction.h"

#include <memory>

namespace greyfen {
namespace {

/// The run's item data: owned here, reached through their static instances.
struct Owned {
    std::shared_ptr<RarityConfig> rarities;
    std::unique_ptr<ItemDatabase> items;
};

Owned& Held() {
    static Owned owned;
    return owned;
}

}  // namespace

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

    try {
        Held().rarities = RarityConfig::Install(game.Assets(), project);
    } catch (const std::exception& error) {
        engine::Log::Error("the rarity records do not load: {}", error.what());
    }
    Held().items = ItemDatabase::Install(game.Assets(), project);

    // The one scene switcher, with its loading panel, for the whole run.
    if (game.Assets().Exists(SceneTransaction::kTemplate))
        object.AddComponent<ProjectContextInstaller>();
    else
        engine::Log::Warning("{}: no scene switcher in this content", SceneTransaction::kTemplate);
}

void ProjectContext::Uninstall() {
    RarityConfig::ClearInstance();
    ItemDatabase::ClearInstance();
    Held() = {};
    SaveLoad::Use(nullptr, "");
    LoadResources::UseAssets(nullptr);
    LoadResources::Reset();
    CommonData::Reset();
}

}  // namespace greyfen
