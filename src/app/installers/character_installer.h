#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class ActiveTool;
class EnemyObserve;
class HumanAim;

/// The character object's own context: its aim, the tool in its hands and its enemy observer.
class CharacterInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<CharacterInstaller>& schema);

    void InstallBindings(engine::Container& context) override;
    bool OwnContext() const override { return true; }

    engine::Ref<HumanAim> humanAim;
    engine::Ref<ActiveTool> activeTool;
    engine::Ref<EnemyObserve> enemyObserve;
};

}  // namespace greyfen
