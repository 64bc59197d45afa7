/*
 * Dresses a figure in the local character's current equipment. Showing the window subscribes to
 * equipment changes and dresses the doll once; each change then rebuilds the whole outfit, and
 * hiding the window ends the subscription. The outfit travels to CardDoll as a temporary
 * SessionData holding only the skin and the equipment.
 */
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

namespace {

CharacterEquipment* LocalEquipment() {
    Character* character = PlayerFactory::LocalCharacter();
    InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterEquipment.Get() : nullptr;
}

}  // namespace

void StatisticsDoll::OnEnable() {
    if (CharacterEquipment* equipment = LocalEquipment()) {
        equipment->OnEquipmentChanged.Add(this, &StatisticsDoll::Redress);
        // Remembered so that OnDisable unsubscribes from this very equipment, even if the local
        // character has changed meanwhile.
        watched_ = equipment;
    }
    Dress();
}

void StatisticsDoll::OnDisable() {
    if (CharacterEquipment* equipment = watched_.Get())
        equipment->OnEquipmentChanged.Remove(this, &StatisticsDoll::Redress);
    watched_ = nullptr;
}

void StatisticsDoll::Redress(EquipmentSlot*) { Dress(); }

void StatisticsDoll::Dress() {
    if (!doll) return;
    SessionData worn;
    if (const auto record = Character::Data()) worn.defaultSkin = record->defaultSkin;
    if (CharacterEquipment* equipment = LocalEquipment()) {
        // Created even when no slot holds anything, which keeps "wears nothing" distinct from "no
        // equipment found", where it stays unset.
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
