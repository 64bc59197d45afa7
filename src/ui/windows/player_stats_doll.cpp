/*
 * Shows the armour of the three worn body parts as numbers. Each showing looks up the local
 * character's equipment and hands it to Refresh, which searches the slots once per body part.
 * Nothing is listened to, so a change of equipment while the doll is open needs another Refresh.
 */
#include "ui/windows/player_stats_doll.h"

#include "core/text/number_text.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/pants.h"
#include "model/stats/stat_modifier.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {
namespace {

/// The base value of the worn piece's physical armour, or 0.
float ArmourOf(CharacterEquipment* equipment, ItemType part) {
    // Missing equipment counts as nothing worn, so the three texts are still written, with the
    // value for 0.
    if (!equipment) return 0;
    for (EquipmentSlot* slot : equipment->EquipmentSlots()) {
        Item* item = slot ? slot->GetItem().get() : nullptr;
        if (!item || item->Type != part) continue;
        EquipableModifier* armour = nullptr;
        // Type has already picked the body part; the casts are needed because each class is asked
        // for its armour through its own type.
        if (auto* helmet = dynamic_cast<Helmet*>(item))
            armour = helmet->GetPhysArmorModifier();
        else if (auto* chest = dynamic_cast<Chest*>(item))
            armour = chest->GetPhysArmorModifier();
        else if (auto* pants = dynamic_cast<Pants*>(item))
            armour = pants->GetPhysArmorModifier();
        // The first matching piece with a modifier decides, and values are not summed. A matching
        // piece without one lets the search go on to the next slot.
        if (armour && armour->modifier) return armour->modifier->BaseValue;
    }
    return 0;
}

}  // namespace

void PlayerStatsDoll::Describe(engine::Schema<PlayerStatsDoll>& schema) {
    schema.Optional("headArmor", &PlayerStatsDoll::headArmor);
    schema.Optional("bodyArmor", &PlayerStatsDoll::bodyArmor);
    schema.Optional("legArmor", &PlayerStatsDoll::legArmor);
}

void PlayerStatsDoll::OnEnable() {
    // Without a local character, the controller already stored stays in use.
    if (Character* character = PlayerFactory::LocalCharacter())
        inventorySystemController = character->InventorySystemController;
    CharacterEquipment* equipment =
        inventorySystemController ? inventorySystemController->characterEquipment.Get() : nullptr;
    Refresh(equipment);
}

void PlayerStatsDoll::Refresh(CharacterEquipment* equipment) {
    const auto write = [&](const engine::Ref<engine::UiText>& text, ItemType part) {
        if (text) text->SetText(NumberText(ArmourOf(equipment, part)));
    };
    write(headArmor, ItemType::Head);
    write(bodyArmor, ItemType::Body);
    write(legArmor, ItemType::Legs);
}

}  // namespace greyfen
