/*
 * Ties the type names that content uses to the component classes of the weapon views.
 */
#include "player/weapon_views/weapon_view_components.h"

#include "engine/scene/schema.h"
#include "inventory/weapon_icons/weapon_sprite_combiner.h"
#include "player/weapon_views/doll_weapon_controller.h"
#include "player/weapon_views/muzzle_flash_activation.h"
#include "player/weapon_views/weapon_flame.h"
#include "player/weapon_views/weapon_prefab.h"
#include "ui/weapon_modules/weapon_modification_buttons.h"

namespace greyfen {

void RegisterWeaponViewComponents(engine::ComponentRegistry& registry) {
    // This name is also the one searched for in a template's component list when its ID or weapon
    // path is read, so the two texts must stay the same.
    registry.Register<WeaponPrefab>("WeaponPrefab");
    registry.Register<DollWeaponController>("DollWeaponController");
    registry.Register<WeaponFlame>("WeaponFlame");
    registry.Register<MuzzleFlashActivation>("MuzzleFlashActivation");
    registry.Register<WeaponSpriteCombiner>("WeaponSpriteCombiner");
    registry.Register<WeaponModificationButtons>("WeaponModificationButtons");
}

}  // namespace greyfen
