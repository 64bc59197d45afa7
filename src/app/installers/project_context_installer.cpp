/*
 * Makes one SceneTransaction from a template and binds it in the engine's project container. The
 * first successful install keeps the component in made_, and a later one on this installer binds
 * that same component again while the reference holds. A template without the component ends the
 * install with a ContentError.
 */
#include "app/installers/project_context_installer.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "world/locations/scene_transaction.h"

#include <string>

namespace greyfen {

void ProjectContextInstaller::Describe(engine::Schema<ProjectContextInstaller>& schema) {
    schema.Optional("sceneTransaction", &ProjectContextInstaller::sceneTransaction);
}

SceneTransaction* ProjectContextInstaller::Transaction() const { return made_.Get(); }

void ProjectContextInstaller::InstallBindings(engine::Container&) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Container& project = engine.ProjectContext();
    if (made_) {
        project.Bind(*made_);
        return;
    }
    const std::string path = sceneTransaction.empty() ? std::string(SceneTransaction::kTemplate) : sceneTransaction;
    // Made in the lasting scene, so that it outlives every scene load; its services come from the run.
    engine::SceneObject& object = engine::Instantiate(path, engine.Scenes().LastingScene());
    auto* transaction = object.GetComponentInChildren<SceneTransaction>(true);
    if (!transaction) {
        // Taken down before the throw, since the object stands in the lasting scene and would
        // otherwise stay there after the failed install.
        object.Destroy();
        throw engine::ContentError(path + ": the template holds no SceneTransaction");
    }
    // Set only after the check, so a failed install leaves made_ empty and another call tries the
    // template again.
    made_ = transaction;
    project.Bind(*transaction);
}

}  // namespace greyfen
