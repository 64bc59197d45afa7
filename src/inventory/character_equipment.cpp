#include "inventory/character_equipment.h"

#include "core/saves/item_data_getter.h"
#include "model/items/wearable_item.h"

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

std::vector<std::optional<SessionData::EquipmentData>> CharacterEquipment::GetItemsData() {
    std::vector<std::optional<SessionData::EquipmentData>> records;
    for (EquipmentSlot* slot : equipmentSlots) {
        const auto* worn = dynamic_cast<WearableItem*>(slot->GetItem().get());
        if (!worn) {
            records.emplace_back();
            continue;
        }
        const SessionData::ItemData item = ItemDataGetter::GetItemData(*slot->GetItem());
        records.emplace_back(
            SessionData::EquipmentData(item.Id, static_cast<int>(worn->EquipmentType()), item.Durability,
                                       item.RarityType, item.PhysArmor, item.ChemArmor, item.RadArmor, item.PsiArmor,
                                       item.MaxDurability, item.Signature, item.WeaponData, item.DetectorData));
    }
    return records;
}

void CharacterEquipment::Describe(engine::Schema<CharacterEquipment>& schema) { (void)schema; }

}  // namespace greyfen
