/*
 * Passes the pools and registries that a scene refers to on to the container it is handed.
 * Describe ties each reference field to the name it has in content, and InstallBindings binds the
 * objects behind those references. Both treat each reference as optional, so a scene may leave out
 * some of them.
 */
#include "app/installers/pools_installer.h"

#include "engine/services/injection.h"
#include "inventory/boxes/stash_factory.h"
#include "inventory/drops/drop_manager.h"
#include "npc/spawn/enemy_factory.h"
#include "npc/spawn/npc_factory.h"
#include "player/combat/bullet.h"
#include "quests/side_quests/quests_controller.h"
#include "ui/hud/buttons_manager.h"
#include "ui/labels/info_labels_manager.h"
#include "world/anomalies/anomaly_factory.h"
#include "world/units/scene_units.h"

namespace greyfen {

// A new field needs an entry here and its own line in InstallBindings; with the entry alone it
// would be described to the schema but not bound.
void PoolsInstaller::Describe(engine::Schema<PoolsInstaller>& schema) {
    schema.Optional("infoLabelsManager", &PoolsInstaller::infoLabelsManager);
    schema.Optional("sceneUnits", &PoolsInstaller::sceneUnits);
    schema.Optional("buttonsManager", &PoolsInstaller::buttonsManager);
    schema.Optional("dropManager", &PoolsInstaller::dropManager);
    schema.Optional("bulletPool", &PoolsInstaller::bulletPool);
    schema.Optional("enemyFactory", &PoolsInstaller::enemyFactory);
    schema.Optional("anomalyFactory", &PoolsInstaller::anomalyFactory);
    schema.Optional("stashFactory", &PoolsInstaller::stashFactory);
    schema.Optional("npcFactory", &PoolsInstaller::npcFactory);
    schema.Optional("questsController", &PoolsInstaller::questsController);
}

// Each reference is tested before it is dereferenced, because Bind is given the object itself. An
// empty one is passed over without a message, and nothing is bound in its place.
void PoolsInstaller::InstallBindings(engine::Container& context) {
    if (infoLabelsManager) context.Bind(*infoLabelsManager);
    if (sceneUnits) context.Bind(*sceneUnits);
    if (buttonsManager) context.Bind(*buttonsManager);
    if (dropManager) context.Bind(*dropManager);
    if (bulletPool) context.Bind(*bulletPool);
    if (enemyFactory) context.Bind(*enemyFactory);
    if (anomalyFactory) context.Bind(*anomalyFactory);
    if (stashFactory) context.Bind(*stashFactory);
    if (npcFactory) context.Bind(*npcFactory);
    if (questsController) context.Bind(*questsController);
}

}  // namespace greyfen
