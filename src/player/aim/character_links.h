#pragma once

#include "player/character/character.h"

#include <glm/vec2.hpp>

namespace greyfen {
class EquipmentSlot;
}

namespace greyfen::character_links {

// What the aim, the stun and the doll need of the character, read through whichever members it has.

template <class C>
glm::vec2 MoveVector(const C& character) {
    if constexpr (requires { character.moveVector.x; }) {
        return {character.moveVector.x, character.moveVector.y};
    } else {
        return {0, 0};
    }
}

template <class C>
void StopMoving(C& character) {
    if constexpr (requires { character.moveVector = {}; }) character.moveVector = {};
}

template <class C>
void SetCanMove(C& character, bool value) {
    if constexpr (requires { character.CanMove = value; }) character.CanMove = value;
}

template <class C>
void SendChangeRPC(C& character, EquipmentSlot* slot, int slotId) {
    if constexpr (requires { character.SendChangeRPC(slot, slotId); }) character.SendChangeRPC(slot, slotId);
}

}  // namespace greyfen::character_links
