/*
 * Draws one weapon through up to three sprite renderers, skipping those that are not set. On a
 * live rig, OnEnable fills in a missing weapon picture, and Start takes the module pictures from
 * the weapon and records what is shown. TemplateId and TemplateWeaponPath work without an
 * instance, reading the component's entry in the template's JSON tree.
 */
#include "player/weapon_views/weapon_prefab.h"

#include "engine/assets/template.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"

#include <nlohmann/json.hpp>

namespace greyfen {
namespace {

void SetShown(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

void Show(engine::SpriteRenderer* renderer, std::shared_ptr<const engine::Sprite> sprite) {
    if (renderer) renderer->SetSprite(std::move(sprite));
}

/// The rig's own component in a template: the first "WeaponPrefab" of the root object.
const nlohmann::json* RigOf(const engine::Template& rig) {
    const auto components = rig.tree.find("components");
    if (components == rig.tree.end() || !components->is_array()) return nullptr;
    // Entries that are not objects are passed over, since value() would throw on them.
    for (const auto& component : *components)
        if (component.is_object() && component.value("type", std::string()) == "WeaponPrefab") return &component;
    return nullptr;
}

std::string TextOf(const nlohmann::json* rig, const char* key) {
    // No rig, no such key and a value that is not a string all give an empty text.
    if (!rig) return {};
    const auto found = rig->find(key);
    if (found == rig->end() || !found->is_string()) return {};
    return found->get<std::string>();
}

}  // namespace

void WeaponPrefab::DisableSprite() {
    // Only the renderers are switched off. Their sprites stay set, so EnableSprite needs no
    // pictures handed to it.
    SetShown(WeaponSprite.Get(), false);
    SetShown(SightSprite.Get(), false);
    SetShown(LauncherSprite.Get(), false);
}

void WeaponPrefab::EnableSprite() {
    SetShown(WeaponSprite.Get(), true);
    SetShown(SightSprite.Get(), true);
    SetShown(LauncherSprite.Get(), true);
}

void WeaponPrefab::ShowSight(std::shared_ptr<const engine::Sprite> sprite) {
    Show(SightSprite.Get(), std::move(sprite));
}

void WeaponPrefab::ShowLauncher(std::shared_ptr<const engine::Sprite> sprite) {
    Show(LauncherSprite.Get(), std::move(sprite));
}

void WeaponPrefab::OnEnable() {
    auto* weapon = WeaponSprite.Get();
    // A picture already set on the renderer wins over the weapon's DefaultSprite.
    if (weapon && !weapon->GetSprite() && Weapon) weapon->SetSprite(Weapon->DefaultSprite);
}

void WeaponPrefab::Start() {
    // A weapon without active modules leaves both module pictures as they are. Otherwise both are
    // cleared first, so that a place without a module of its kind ends up empty.
    if (Weapon && !Weapon->ActiveModules.empty()) {
        ShowSight(nullptr);
        ShowLauncher(nullptr);
        for (const auto& module : Weapon->ActiveModules) {
            if (!module) continue;
            // With two modules of one kind, the later one in the list is shown.
            if (dynamic_cast<const SightModule*>(module.get())) ShowSight(module->Icon());
            if (dynamic_cast<const LauncherModule*>(module.get())) ShowLauncher(module->Icon());
        }
    }
    // This runs after the modules are set, so the list holds their pictures. Absent ones leave no
    // gap: with a weapon and a launcher but no sight, the launcher is at index 1.
    for (const auto* renderer : {WeaponSprite.Get(), SightSprite.Get(), LauncherSprite.Get()})
        if (renderer && renderer->GetSprite()) sprites.push_back(renderer->GetSprite());
}

std::string WeaponPrefab::TemplateId(const engine::Template& rig) { return TextOf(RigOf(rig), "ID"); }

std::string WeaponPrefab::TemplateWeaponPath(const engine::Template& rig) { return TextOf(RigOf(rig), "Weapon"); }

void WeaponPrefab::Describe(engine::Schema<WeaponPrefab>& schema) {
    // "ID" and "Weapon" are also looked up by these texts in the template's tree, so a change of
    // either key has to be made in both places.
    schema.Required("ID", &WeaponPrefab::ID);
    schema.Required("Weapon", &WeaponPrefab::Weapon);
    schema.Required("WeaponSprite", &WeaponPrefab::WeaponSprite);
    schema.Optional("SightSprite", &WeaponPrefab::SightSprite);
    schema.Optional("LauncherSprite", &WeaponPrefab::LauncherSprite);
    schema.Optional("MuzzleFlashPosition", &WeaponPrefab::MuzzleFlashPosition);
    schema.Action("DisableSprite", &WeaponPrefab::DisableSprite);
    schema.Action("EnableSprite", &WeaponPrefab::EnableSprite);
}

}  // namespace greyfen
