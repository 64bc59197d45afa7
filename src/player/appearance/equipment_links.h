/*
 * Lets template code use equipment and character types whose members differ in name or form. Each
 * helper tests at compile time which member exists and uses the first that fits; when none does,
 * the getters return null and the other helpers do nothing.
 */
#pragma once

#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"

namespace greyfen::equipment_links {

// What the doll needs of the equipment and the character, read through whichever members they have.

template <class E>
EquipmentSlot* ActiveWeaponSlot(const E& equipment) {
    // Branches not chosen are discarded for a dependent type, so a type without these members
    // still compiles.
    if constexpr (requires { equipment.ActiveWeaponSlot(); }) {
        return equipment.ActiveWeaponSlot();
    } else if constexpr (requires { equipment.activeWeaponSlot(); }) {
        return equipment.activeWeaponSlot();
    } else if constexpr (requires { static_cast<EquipmentSlot*>(equipment.activeWeaponSlot); }) {
        return equipment.activeWeaponSlot;
    } else {
        return nullptr;
    }
}

template <class E>
EquipmentSlot* PreviousEquipmentSlot(const E& equipment) {
    if constexpr (requires { equipment.previousEquipmentSlot(); }) {
        return equipment.previousEquipmentSlot();
    } else if constexpr (requires { static_cast<EquipmentSlot*>(equipment.previousEquipmentSlot); }) {
        return equipment.previousEquipmentSlot;
    } else {
        return nullptr;
    }
}

template <class E, class R>
void FollowActiveItem(E& equipment, R* receiver, void (R::*method)(EquipmentSlot*), bool follow) {
    // Only Add is tested, so an event that has Add must also have a matching Remove.
    if constexpr (requires { equipment.OnActiveItemChanged.Add(receiver, method); }) {
        if (follow)
            equipment.OnActiveItemChanged.Add(receiver, method);
        else
            equipment.OnActiveItemChanged.Remove(receiver, method);
    }
}

template <class C>
void SendChangeRPC(C& character, EquipmentSlot* slot, int slotId) {
    // A call whose arguments do not fit is skipped silently, without a compile error.
    if constexpr (requires { character.SendChangeRPC(slot, slotId); }) character.SendChangeRPC(slot, slotId);
}

}  // namespace greyfen::equipment_links
