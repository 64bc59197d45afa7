#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class AnomalyFactory;
class BulletPool;
class ButtonsManager;
class DropManager;
class EnemyFactory;
class InfoLabelsManager;
class NPCFactory;
class QuestsController;
class SceneUnits;
class StashFactory;

/// The game scene's pools and registries: the overhead labels, the unit registry, the interaction buttons,
/// the drop manager, the factories of creatures, anomalies, stashes and people, and the quest controller.
/// The dialogue controller binds itself where its screens are made.
class PoolsInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<PoolsInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<InfoLabelsManager> infoLabelsManager;
    engine::Ref<SceneUnits> sceneUnits;
    engine::Ref<ButtonsManager> buttonsManager;
    engine::Ref<DropManager> dropManager;
    engine::Ref<BulletPool> bulletPool;
    engine::Ref<EnemyFactory> enemyFactory;
    engine::Ref<AnomalyFactory> anomalyFactory;
    engine::Ref<StashFactory> stashFactory;
    engine::Ref<NPCFactory> npcFactory;
    engine::Ref<QuestsController> questsController;
};

}  // namespace greyfen
