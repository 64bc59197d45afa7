#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

class SceneTransaction;

/// The run's installer: makes the one scene switcher from its template, in the lasting scene, and binds it
/// in the run's context, whatever context it is handed.
class ProjectContextInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<ProjectContextInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    /// The scene switcher that it made, or nullptr.
    SceneTransaction* Transaction() const;

    /// Template path of the scene switcher with its loading panel (its root holds a SceneTransaction); empty:
    /// the switcher's own template.
    std::string sceneTransaction;

private:
    engine::Ref<SceneTransaction> made_;
};

}  // namespace greyfen
