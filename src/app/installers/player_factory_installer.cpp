/*
 * Offers the player factory, the inventory parts, the stats and the drop container as services:
 * Describe ties content names to the references, and InstallBindings binds those that are set into
 * the context it is given.
 */
#include "app/installers/player_factory_installer.h"

#include "engine/services/injection.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/drop_container.h"
#include "inventory/inventory_system_controller.h"
#include "player/spawn/player_factory.h"
#include "player/stats/base_stats.h"
#include "player/stats/player_stats.h"

namespace greyfen {

void PlayerFactoryInstaller::Describe(engine::Schema<PlayerFactoryInstaller>& schema) {
    schema.Optional("playerFactory", &PlayerFactoryInstaller::playerFactory);
    schema.Optional("inventorySystemController", &PlayerFactoryInstaller::inventorySystemController);
    schema.Optional("characterInventory", &PlayerFactoryInstaller::characterInventory);
    schema.Optional("characterEquipment", &PlayerFactoryInstaller::characterEquipment);
    schema.Optional("playerStats", &PlayerFactoryInstaller::playerStats);
    schema.Optional("dropContainer", &PlayerFactoryInstaller::dropContainer);
}

void PlayerFactoryInstaller::InstallBindings(engine::Container& context) {
    if (playerFactory) context.Bind(*playerFactory);
    if (inventorySystemController) context.Bind(*inventorySystemController);
    if (characterInventory) context.Bind(*characterInventory);
    if (characterEquipment) context.Bind(*characterEquipment);
    if (playerStats) {
        context.Bind(*playerStats);
        // The same object is bound again under its base type, so code that asks for BaseStats and
        // code that asks for PlayerStats share one set of stats.
        context.Bind<BaseStats>(*playerStats);
    }
    if (dropContainer) context.Bind(*dropContainer);
}

}  // namespace greyfen
