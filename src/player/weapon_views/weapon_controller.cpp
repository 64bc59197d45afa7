/*
 * Keeps the weapon object of a figure and swaps it for instances of rig templates. Templates are
 * loaded from a folder, picked by ID or by their weapon's itemName, and turned into the new object
 * by ReplaceWeaponObject, which sets weaponObject and WeaponPrefab together. The showing and
 * hiding methods act on whatever those two refs name at the time of the call.
 */
#include "player/weapon_views/weapon_controller.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "player/weapon_views/weapon_prefab.h"

namespace greyfen {

std::shared_ptr<const engine::Sprite> SightPictureOf(const Weapon& weapon) {
    return weapon.Sight ? weapon.Sight->SpriteOnWeapon : nullptr;
}

std::shared_ptr<const engine::Sprite> LauncherPictureOf(const Weapon& weapon) {
    return weapon.Launcher ? weapon.Launcher->SpriteOnWeapon : nullptr;
}

// The store may be absent, so code that uses assets has to check it for null first.
void WeaponController::Inject(engine::Container& context) { assets = context.TryResolve<engine::AssetStore>(); }

void WeaponController::OnCreate() {
    // A figure authored without a placeholder gets an empty one, so that showing and hiding always have an
    // object to act on.
    if (!weaponObject) weaponObject = &Owner().CreateChild("WeaponObject");
}

void WeaponController::ShowWeaponObject(bool shown) {
    if (auto* object = weaponObject.Get()) object->SetActive(shown);
}

bool WeaponController::WeaponObjectShown() const {
    const auto* object = weaponObject.Get();
    return object && object->ActiveSelf();
}

void WeaponController::SetSpritesShown(bool shown) {
    auto* object = weaponObject.Get();
    if (!object) return;
    // The rig's own switches serve only when the rig sits on the present weapon object. For a
    // placeholder, the drawables found under it are switched one by one instead.
    if (auto* rig = WeaponPrefab.Get(); rig && &rig->Owner() == object) {
        if (shown)
            rig->EnableSprite();
        else
            rig->DisableSprite();
        return;
    }
    for (auto* drawable : object->GetComponentsInChildren<engine::Drawable>(true)) drawable->SetEnabled(shown);
}

WeaponPrefab* WeaponController::ReplaceWeaponObject(const engine::Template& rig) {
    // The new object is made before the old one is touched, so a template without a rig can be
    // dropped again and the hands keep what they had.
    engine::SceneObject& made = engine::Instantiate(rig, Owner());
    auto* prefab = made.GetComponent<::greyfen::WeaponPrefab>();
    if (!prefab) {
        engine::Log::Error("[WeaponController] {} holds no weapon rig", rig.path);
        made.Destroy();
        return nullptr;
    }
    made.SetLocalRotation(0);
    auto* previous = weaponObject.Get();
    // The position has to be read while the old object still exists. With no old object, the rig
    // stays where its template puts it.
    if (previous) made.SetPosition(previous->Position());
    // Both refs are set before OnWeaponReplaced runs, so an override already finds the new rig
    // through them.
    weaponObject = &made;
    WeaponPrefab = prefab;
    // What the kinds keep on the weapon object (the muzzle flash) moves over before the old object goes.
    OnWeaponReplaced(*prefab);
    if (previous) previous->Destroy();
    return prefab;
}

std::vector<std::shared_ptr<const engine::Template>> WeaponController::LoadWeaponPrefabs(engine::AssetStore& assets,
                                                                                         std::string_view folder) {
    std::vector<std::shared_ptr<const engine::Template>> templates;
    for (const auto& path : assets.List(folder, ".json")) {
        // The try stands inside the loop, so one template that fails costs only itself and the
        // rest still load.
        try {
            templates.push_back(engine::Template::Shared(path, assets));
        } catch (const std::exception& error) {
            engine::Log::Error("[WeaponController] The weapon rig {} cannot be loaded: {}", path, error.what());
        }
    }
    return templates;
}

std::shared_ptr<const engine::Template> WeaponController::FindById(
    const std::vector<std::shared_ptr<const engine::Template>>& templates, std::string_view id) {
    for (const auto& rig : templates)
        if (rig && ::greyfen::WeaponPrefab::TemplateId(*rig) == id) return rig;
    return nullptr;
}

std::shared_ptr<const engine::Template> WeaponController::FindByWeaponName(
    const std::vector<std::shared_ptr<const engine::Template>>& templates, std::string_view itemName,
    engine::AssetStore* assets) {
    if (!assets) return nullptr;
    for (const auto& rig : templates) {
        if (!rig) continue;
        // The path is read from the template's tree, without making an instance. An empty one
        // means that there is no weapon to compare.
        const std::string path = ::greyfen::WeaponPrefab::TemplateWeaponPath(*rig);
        if (path.empty()) continue;
        try {
            // Weapon data is asked for template by template until a name fits, so the order of the
            // list decides between two rigs with the same itemName. Data that cannot be read is
            // logged and the search goes on.
            const auto weapon = engine::LoadData<Weapon>(*assets, path);
            if (weapon && weapon->itemName == itemName) return rig;
        } catch (const std::exception& error) {
            engine::Log::Warning("[WeaponController] The weapon of {} cannot be read: {}", rig->path, error.what());
        }
    }
    return nullptr;
}

void WeaponController::Describe(engine::Schema<WeaponController>& schema) {
    schema.Optional("weaponObject", &WeaponController::weaponObject);
}

}  // namespace greyfen
