#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The game scene's own installer: it binds nothing.
class GameSceneInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<GameSceneInstaller>&) {}

    void InstallBindings(engine::Container&) override {}
};

}  // namespace greyfen
