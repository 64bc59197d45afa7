#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// An NPC object's own context: it binds nothing; the NPC on the object is handed the scene's services
/// through it.
class EnemyInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<EnemyInstaller>&) {}

    void InstallBindings(engine::Container&) override {}
    bool OwnContext() const override { return true; }
};

}  // namespace greyfen
