#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class ButtonsManager;
class InfoLabelsManager;
class SceneUnits;

/// The game scene's pools and registries: the overhead labels, the unit registry and the interaction
/// buttons. The pools and factories of later parts (drops, bullets, enemies, anomalies, stashes, NPCs) and
/// the quest and dialogue controllers join this list as they are built.
class PoolsInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<PoolsInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<InfoLabelsManager> infoLabelsManager;
    engine::Ref<SceneUnits> sceneUnits;
    engine::Ref<ButtonsManager> buttonsManager;
};

}  // namespace greyfen
