/*
 * Turns an equipment change of the local character into the authored calls. Enabling subscribes
 * Detect to the character's OnEquipmentChanged, and disabling takes that subscription back.
 */
#include "inventory/on_equip_detection.h"

#include "inventory/character_equipment.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {
namespace {

CharacterEquipment* LocalEquipment() {
    Character* character = PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterEquipment.Get() : nullptr;
}

}  // namespace

void OnEquipDetection::Detect(EquipmentSlot* slot) {
    if (slot && slot->HasItem() && slot->GetItem()->Type == equipmentType) engine::InvokeAll(detectedEvent);
}

void OnEquipDetection::OnEnable() {
    CharacterEquipment* equipment = LocalEquipment();
    // With no local character or equipment at this moment nothing is subscribed, and the next try
    // is the next OnEnable.
    if (!equipment) return;
    equipment->OnEquipmentChanged.Add(this, &OnEquipDetection::Detect);
    listenedTo_ = equipment;
}

void OnEquipDetection::OnDisable() {
    // The remembered object is used instead of LocalEquipment(), which may by now return another
    // equipment or null.
    if (auto* equipment = dynamic_cast<CharacterEquipment*>(listenedTo_.Get()))
        equipment->OnEquipmentChanged.Remove(this, &OnEquipDetection::Detect);
    listenedTo_.Reset();
}

void OnEquipDetection::Describe(engine::Schema<OnEquipDetection>& schema) {
    schema.Optional("equipmentType", &OnEquipDetection::equipmentType);
    schema.Optional("detectedEvent", &OnEquipDetection::detectedEvent);
}

}  // namespace greyfen
