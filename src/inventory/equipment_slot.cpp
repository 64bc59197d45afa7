/*
 * Decides what a worn cell accepts and when its wearable takes effect or wears down. Storing an
 * item and applying its modifiers are separate steps: InventorySystemController calls Equip itself
 * beside SetItem.
 */
#include "inventory/equipment_slot.h"

#include "engine/scene/scene_object.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"

namespace greyfen {

bool EquipmentSlot::CanReceiveItem(const Item* candidate) const {
    // Null must pass: a drag onto an empty cell asks the source cell whether it can receive
    // nothing back.
    if (!candidate) return true;
    const auto* wearable = dynamic_cast<const WearableItem*>(candidate);
    return wearable && wearable->EquipmentType() == equipmentType;
}

// Reads the cell's own active flag, not its parents', so loading with the window hidden still
// equips items.
bool EquipmentSlot::IsOpen() const { return Owner().ActiveSelf() && Enabled(); }

void EquipmentSlot::Equip(WearableItem& wearable) {
    if (autoModify) wearable.Equip();
}

void EquipmentSlot::UpdateItemDurability(float value) {
    auto* wearable = dynamic_cast<WearableItem*>(item.get());
    if (!wearable || dynamic_cast<Weapon*>(wearable)) return;
    wearable->DurabilityControl(value);
}

std::shared_ptr<const engine::Sprite> EquipmentSlot::ItemSprite() const { return item ? item->Icon() : nullptr; }

void EquipmentSlot::Describe(engine::Schema<EquipmentSlot>& schema) {
    schema.Inherit<ItemSlot>();
    schema.Optional("autoModify", &EquipmentSlot::autoModify);
    schema.Optional("equipmentType", &EquipmentSlot::equipmentType);
    schema.Optional("id", &EquipmentSlot::id);
}

}  // namespace greyfen
