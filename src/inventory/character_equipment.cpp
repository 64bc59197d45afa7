#include "inventory/character_equipment.h"

#include "model/items/item.h"

namespace greyfen {

CharacterEquipment::CharacterEquipment() {
    for (const auto& [type, name] : engine::EnumNames<EquipmentType>::values) {
        (void)name;
        auto& slot = slots.emplace_back(std::make_unique<EquipmentSlot>());
        slot->equipmentType = type;
        equipmentSlots.push_back(slot.get());
    }
}

CharacterEquipment::~CharacterEquipment() = default;

EquipmentSlot* CharacterEquipment::SlotOf(EquipmentType type) {
    for (EquipmentSlot* slot : equipmentSlots)
        if (slot->equipmentType == type) return slot;
    return nullptr;
}

bool CharacterEquipment::CheckHasItemType(ItemType type) const { return GetEquipmentItemByType(type) != nullptr; }

std::shared_ptr<Item> CharacterEquipment::GetEquipmentItemByType(ItemType type) const {
    for (const EquipmentSlot* slot : equipmentSlots)
        if (slot->GetItem() && slot->GetItem()->Type == type) return slot->GetItem();
    return nullptr;
}

void CharacterEquipment::Describe(engine::Schema<CharacterEquipment>& schema) { (void)schema; }

}  // namespace greyfen
