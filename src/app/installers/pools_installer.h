#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class ButtonsManager;
class DropManager;
class InfoLabelsManager;
class QuestsController;
class SceneUnits;
class StashFactory;

/// The game scene's pools and registries: the overhead labels, the unit registry, the interaction buttons
/// and the drop manager. The pools and factories of later parts (bullets, enemies, anomalies, stashes, NPCs)
/// and the quest and dialogue controllers join this list as they are built.
class PoolsInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<PoolsInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<InfoLabelsManager> infoLabelsManager;
    engine::Ref<SceneUnits> sceneUnits;
    engine::Ref<ButtonsManager> buttonsManager;
    engine::Ref<DropManager> dropManager;
    engine::Ref<StashFactory> stashFactory;
    engine::Ref<QuestsController> questsController;
};

}  // namespace greyfen
