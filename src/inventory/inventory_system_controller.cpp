#include "inventory/inventory_system_controller.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/quick_panel.h"

namespace greyfen {

void InventorySystemController::SaveItems() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    if (auto* inventory = characterInventory.Get()) record->inventory = inventory->GetItemsData();
    if (auto* equipment = characterEquipment.Get()) record->equipment = equipment->GetItemsData();
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("the character's items could not be saved: {}", error.what());
    }
}

void InventorySystemController::Describe(engine::Schema<InventorySystemController>& schema) {
    schema.Optional("characterInventory", &InventorySystemController::characterInventory);
    schema.Optional("characterEquipment", &InventorySystemController::characterEquipment);
    schema.Optional("weaponQuickPanel", &InventorySystemController::weaponQuickPanel);
    schema.Optional("charecterInventoryPanel", &InventorySystemController::charecterInventoryPanel);
}

}  // namespace greyfen
