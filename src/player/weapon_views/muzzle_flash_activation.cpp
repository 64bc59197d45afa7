/*
 * Links a shot to the flame at the muzzle: ActivateOn finds the component on a figure, and
 * ActivateMuzzleFlash starts the flame with the ShotForce of the weapon in the hands. The rig is
 * asked from the controller at each call, so a weapon change needs no notice here.
 */
#include "player/weapon_views/muzzle_flash_activation.h"

#include "engine/scene/scene_object.h"
#include "model/items/weapon.h"
#include "player/weapon_views/weapon_controller.h"
#include "player/weapon_views/weapon_flame.h"
#include "player/weapon_views/weapon_prefab.h"

namespace greyfen {

void MuzzleFlashActivation::ActivateMuzzleFlash() {
    auto* controller = currentWeaponController.Get();
    auto* fire = flame.Get();
    if (!controller || !fire) return;
    // The controller has no rig while it holds the authored placeholder, and then there is no
    // flash.
    const auto* rig = controller->WeaponPrefab.Get();
    if (!rig || !rig->Weapon || rig->Weapon->IsSilent) return;
    // A blade or a hammer has no muzzle.
    if (rig->Weapon->WeaponType == WeaponType::Melee) return;
    fire->StartFlash(rig->Weapon->ShotForce);
}

void MuzzleFlashActivation::ActivateOn(const engine::SceneObject& figure) {
    if (auto* activation = figure.GetComponentInChildren<MuzzleFlashActivation>()) activation->ActivateMuzzleFlash();
}

void MuzzleFlashActivation::Describe(engine::Schema<MuzzleFlashActivation>& schema) {
    schema.Required("currentWeaponController", &MuzzleFlashActivation::currentWeaponController);
    schema.Required("flame", &MuzzleFlashActivation::flame);
    schema.Action("ActivateMuzzleFlash", &MuzzleFlashActivation::ActivateMuzzleFlash);
}

}  // namespace greyfen
