#pragma once

namespace greyfen {

class Weapon;

/// Rules of the inventory that several windows share.
class InventoryHelper final {
public:
    InventoryHelper() = delete;

    /// Whether the local player's skill of the weapon's family reaches the weapon's required skill; a
    /// refusal writes one line to the game log. A family without a skill always passes.
    static bool CheckWeaponSkill(const Weapon& weapon);
};

}  // namespace greyfen
