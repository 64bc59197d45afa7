#include "player/combat/player_weapon_controller.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

engine::SceneObject& PlayerWeaponController::Holder() const {
    if (auto* holder = weaponHolder.Get()) return *holder;
    return Owner();
}

void PlayerWeaponController::TogglePrefabOnline(bool shown) { Holder().SetActive(shown); }

bool PlayerWeaponController::PrefabShown() const { return Holder().ActiveSelf(); }

void PlayerWeaponController::SetSpritesShown(bool shown) {
    for (auto* drawable : Holder().GetComponentsInChildren<engine::Drawable>(true)) drawable->SetEnabled(shown);
}

void PlayerWeaponController::SwapCurrentWeapon(const std::shared_ptr<const engine::Template>& prefab,
                                               std::shared_ptr<Item> item) {
    if (!prefab) return;
    if (auto* previous = current.Get()) previous->Destroy();
    current = &engine::Instantiate(*prefab, Holder());
    currentItem = std::move(item);
}

void PlayerWeaponController::Describe(engine::Schema<PlayerWeaponController>& schema) {
    schema.Optional("weaponHolder", &PlayerWeaponController::weaponHolder);
}

}  // namespace greyfen
