#include "ui/windows/statistics_doll.h"

#include "core/saves/session_data.h"
#include "inventory/character_equipment.h"
#include "inventory/container_records.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/menu/card_doll.h"

namespace greyfen {

void StatisticsDoll::OnEnable() {
    if (!doll) return;
    SessionData worn;
    if (const SessionData* record = Character::Data()) worn.defaultSkin = record->defaultSkin;
    Character* character = PlayerFactory::LocalCharacter();
    InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    if (CharacterEquipment* equipment = controller ? controller->characterEquipment.Get() : nullptr) {
        worn.equipment.emplace();
        for (EquipmentSlot* slot : equipment->EquipmentSlots()) {
            if (slot && slot->HasItem() && slot->IsOpen())
                worn.equipment->emplace_back(EquipmentRecordOf(*slot->GetItem()));
            else
                worn.equipment->emplace_back();
        }
    }
    CardDoll::Dress(*doll, &worn);
}

}  // namespace greyfen
