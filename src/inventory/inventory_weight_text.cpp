/*
 * Each time the component is enabled, a routine waits 100 ms, then has the referenced inventory
 * check its weight and renew its text.
 */
#include "inventory/inventory_weight_text.h"

#include "inventory/character_inventory.h"

namespace greyfen {

void InventoryWeightText::OnEnable() { StartRoutine(Refresh()); }

engine::Routine InventoryWeightText::Refresh() {
    co_await engine::Milliseconds(100);
    // Resolved after the pause, so without an inventory nothing happens.
    if (CharacterInventory* inventory = charInventory.Get()) {
        inventory->CheckWeightForOverweight(nullptr);
        inventory->UpdateWeightText();
    }
}

void InventoryWeightText::Describe(engine::Schema<InventoryWeightText>& schema) {
    schema.Optional("charInventory", &InventoryWeightText::charInventory);
}

}  // namespace greyfen
