/*
 * Puts the weapon of a saved record into a menu doll's hands. OnCreate fills the list of rig
 * templates, and SetCurrentWeapon then walks the equipment, matches an item to a rig by its
 * itemName and mounts the stored modules on a copy of the weapon. SetWeapoon swaps the rig in and
 * sets its module pictures. The templates have to be there first, since an empty list matches no
 * weapon.
 */
#include "player/weapon_views/doll_weapon_controller.h"

#include "core/saves/session_data.h"
#include "engine/assets/template.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "player/weapon_views/weapon_prefab.h"

namespace greyfen {
void DollWeaponController::OnCreate() {
    WeaponController::OnCreate();
    // A list that already has entries is kept as it is. Without an asset store it is not loaded
    // here.
    if (assets && weaponPrefabs.empty()) weaponPrefabs = LoadWeaponPrefabs(*assets);
}

void DollWeaponController::SetCurrentWeapon(const SessionData* data) {
    if (!data || !data->equipment) return;
    for (const auto& record : *data->equipment) {
        if (!record) continue;
        auto weapon = std::dynamic_pointer_cast<MainWeapon>(ItemDatabase::GetItemCopy(record->Id));
        if (!weapon) continue;
        const auto rig = FindByWeaponName(weaponPrefabs, weapon->itemName, assets);
        if (!rig) continue;  // a main weapon without a rig: the next one may have one
        if (const auto& stored = record->WeaponData) {
            // Fresh copies of the stored modules; an empty id, or one of no such module, mounts none.
            const auto copy = [](const std::string& id) {
                return id.empty() ? nullptr : ItemDatabase::GetItemCopy(id);
            };
            weapon->Sight = std::dynamic_pointer_cast<const SightModule>(copy(stored->SightID));
            weapon->Launcher = std::dynamic_pointer_cast<const LauncherModule>(copy(stored->LauncherID));
        }
        // The weapon copy may go when this returns, because SetWeapoon only takes the shared
        // pictures from it.
        SetWeapoon(rig, *weapon);
        return;
    }
}

void DollWeaponController::SetWeapoon(const std::shared_ptr<const engine::Template>& weaponPrefab,
                                      const Weapon& weapon) {
    if (!weaponPrefab) return;
    auto* rig = ReplaceWeaponObject(*weaponPrefab);
    if (!rig) return;
    rig->ShowSight(SightPictureOf(weapon));
    rig->ShowLauncher(LauncherPictureOf(weapon));
}

void DollWeaponController::Describe(engine::Schema<DollWeaponController>& schema) {
    schema.Inherit<WeaponController>();
}

}  // namespace greyfen
