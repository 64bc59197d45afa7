#pragma once

namespace engine {
class Collider;
}

namespace greyfen {

class Character;

/// The character that a zone's contact belongs to, when this client drives it; nullptr for anything else. A
/// copy of another player's character carries neither its own stats nor its own inventory: its own client
/// applies the zones to it, so a zone leaves it alone here.
Character* OwnedCharacterOf(engine::Collider& other);

/// The character that a contact belongs to, local or remote, or nullptr.
Character* CharacterOf(engine::Collider& other);

/// Puts the weapon in the character's hands away: no active weapon slot, no quick weapon chosen, the camera's
/// far view from empty hands and no weapon sprite in the hands.
void PutWeaponAway(Character& character);

}  // namespace greyfen
