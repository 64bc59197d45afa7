#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class CharacterEquipment;
class CharacterInventory;
class DropContainer;
class InventorySystemController;
class PlayerFactory;
class PlayerStats;

/// The game scene's character services: the factory, the inventory with its controller and equipment, the
/// stat block and the container that dropped items go into.
class PlayerFactoryInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<PlayerFactoryInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<PlayerFactory> playerFactory;
    engine::Ref<InventorySystemController> inventorySystemController;
    engine::Ref<CharacterInventory> characterInventory;
    engine::Ref<CharacterEquipment> characterEquipment;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<DropContainer> dropContainer;
};

}  // namespace greyfen
