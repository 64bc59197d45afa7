#pragma once

#include "engine/scene/schema.h"
#include "player/weapon_views/weapon_controller.h"

#include <memory>
#include <vector>

namespace engine {
struct Template;
}

namespace greyfen {

class Weapon;
struct SessionData;

/// The weapon in the hands of a doll on a menu card: the first main weapon of a saved record that has a rig.
class DollWeaponController : public WeaponController {
public:
    /// Every rig template of the hands, loaded when the controller is made.
    std::vector<std::shared_ptr<const engine::Template>> weaponPrefabs;

    /// Takes the first main weapon of the record's equipment that has a rig, with its stored sight and
    /// launcher, into the hands; nothing for an absent record or one without such a weapon.
    void SetCurrentWeapon(const SessionData* data);
    /// Puts the rig into the hands with the weapon's sight and launcher pictures.
    void SetWeapoon(const std::shared_ptr<const engine::Template>& weaponPrefab, const Weapon& weapon);

    static void Describe(engine::Schema<DollWeaponController>& schema);

protected:
    void OnCreate() override;
};

}  // namespace greyfen
