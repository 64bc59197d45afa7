#include "inventory/inventory_system_controller.h"

#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/quick_panel.h"

namespace greyfen {

void InventorySystemController::SaveItems() {}

void InventorySystemController::Describe(engine::Schema<InventorySystemController>& schema) {
    schema.Optional("characterInventory", &InventorySystemController::characterInventory);
    schema.Optional("characterEquipment", &InventorySystemController::characterEquipment);
    schema.Optional("weaponQuickPanel", &InventorySystemController::weaponQuickPanel);
    schema.Optional("charecterInventoryPanel", &InventorySystemController::charecterInventoryPanel);
}

}  // namespace greyfen
