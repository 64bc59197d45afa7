#include "pilot/showcase/doll_showcase.h"

#include "app/game.h"
#include "core/saves/session_data.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/appearance/simple_customize.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// A fresh scene with a camera over the ground where the dolls stand.
engine::Scene& Stage(greyfen::Game& game, float size, glm::vec2 centre) {
    auto& scenes = game.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene("Dolls");
    scenes.SetActiveScene(scene);
    auto& camera = scene.CreateObject("Camera");
    camera.SetPosition(centre);
    auto& view = camera.AddComponent<engine::Camera>();
    view.SetOrthographicSize(size);
    view.SetBackgroundColor({0.36f, 0.38f, 0.33f, 1});
    if (!greyfen::ItemDatabase::Instance()) {
        static std::unique_ptr<greyfen::ItemDatabase> own;
        own = greyfen::ItemDatabase::Install(game.Assets(), game.GetEngine().ProjectContext());
    }
    return scene;
}

greyfen::SimpleCustomize& Doll(engine::Scene& scene, glm::vec2 at) {
    auto& doll = engine::Instantiate("templates/characters/doll.json", scene, at);
    return *doll.GetComponent<greyfen::SimpleCustomize>();
}

void Wear(greyfen::SimpleCustomize& doll, const char* id, greyfen::EquipmentType kind, int slot) {
    greyfen::SessionData::EquipmentData record;
    record.Id = id;
    record.enumId = static_cast<int>(kind);
    if (!greyfen::ItemDatabase::GetItemReference(id)) throw std::runtime_error(std::string("no item ") + id);
    doll.UpdateByEquipmentData(record, slot);
}

void FullKit(greyfen::SimpleCustomize& doll) {
    using greyfen::EquipmentType;
    Wear(doll, "ballistic_helmet", EquipmentType::Helmet, -1);
    Wear(doll, "flak_vest", EquipmentType::Chest, -1);
    Wear(doll, "cargo_trousers", EquipmentType::Pants, -1);
    Wear(doll, "rucksack", EquipmentType::Backpack, -1);
    Wear(doll, "heron", EquipmentType::MainWeapon, 1);
    Wear(doll, "wren", EquipmentType::AdditiveWeapon, 0);
}

/// Puts an item's icon into the hands, as the doll of the own character shows it without a weapon object.
void Hold(greyfen::SimpleCustomize& doll, const char* id, int hands) {
    const auto item = greyfen::ItemDatabase::GetItemReference(id);
    if (!item) throw std::runtime_error(std::string("no item ") + id);
    doll.activeWeapon->SetSprite(item->Icon());
    doll.SetActiveWeaponAlpha(1);
    doll.Owner().GetComponent<engine::Animator>()->SetInt("handsCountOnWeapon", hands);
}

/// An aim point up and ahead of the doll.
void AimAhead(greyfen::SimpleCustomize& doll, glm::vec2 offset) {
    auto& point = doll.Owner().GetScene().CreateObject(doll.Owner().Name() + " aim");
    point.SetPosition(doll.Owner().Position() + offset);
    auto* aim = doll.Owner().GetComponent<greyfen::HumanAim>();
    aim->target = &point.AddComponent<greyfen::AimTarget>();
}

}  // namespace

std::vector<Showcase> DollShowcases() {
    using greyfen::EquipmentType;
    return {
        {"dressed",
         [](greyfen::Game& game) {
             engine::Scene& scene = Stage(game, 2.2f, {0, 1.6f});
             auto& bare = Doll(scene, {-1.6f, 0});
             bare.SetDefaultSkin({.HeadId = 1, .BodyId = 2, .LegsId = 3, .HandsId = 1});
             auto& dressed = Doll(scene, {1.4f, 0});
             dressed.SetDefaultSkin({});
             FullKit(dressed);
             Hold(dressed, "alder", 2);
             AimAhead(dressed, {5, 1.5f});
         }},
        {"poses",
         [](greyfen::Game& game) {
             engine::Scene& scene = Stage(game, 4.4f, {6.6f, 1.6f});
             const float step = 1.7f;
             auto at = [&](int i) { return glm::vec2{i * step, 0}; };
             auto& idle = Doll(scene, at(0));
             idle.SetDefaultSkin({});
             auto& walk = Doll(scene, at(1));
             walk.SetDefaultSkin({.HeadId = 2, .BodyId = 1, .LegsId = 1, .HandsId = 2});
             walk.Owner().GetComponent<engine::Animator>()->SetBool("isMove", true);
             auto& pistol = Doll(scene, at(2));
             pistol.SetDefaultSkin({.HeadId = 3, .BodyId = 3, .LegsId = 2, .HandsId = 3});
             Hold(pistol, "wren", 1);
             AimAhead(pistol, {4, 1});
             auto& rifle = Doll(scene, at(3));
             rifle.SetDefaultSkin({});
             FullKit(rifle);
             Hold(rifle, "alder", 2);
             AimAhead(rifle, {4, -0.5f});
             auto& reload = Doll(scene, at(4));
             reload.SetDefaultSkin({.HeadId = 1, .BodyId = 1, .LegsId = 1, .HandsId = 1});
             Hold(reload, "alder", 2);
             reload.Owner().GetComponent<engine::Animator>()->SetTrigger("Reload");
             auto& use = Doll(scene, at(5));
             use.SetDefaultSkin({.HeadId = 2, .BodyId = 2, .LegsId = 2, .HandsId = 2});
             auto* useAnimator = use.Owner().GetComponent<engine::Animator>();
             useAnimator->SetInt("UseIndex", 0);
             useAnimator->SetBool("IsConsuming", true);
             auto& stun = Doll(scene, at(6));
             stun.SetDefaultSkin({.HeadId = 3, .BodyId = 0, .LegsId = 3, .HandsId = 0});
             stun.Owner().GetComponent<engine::Animator>()->SetBool("IsStunned", true);
             auto& death = Doll(scene, at(7));
             death.SetDefaultSkin({});
             FullKit(death);
             death.Owner().GetComponent<engine::Animator>()->SetBool("IsDead", true);
         }},
    };
}

}  // namespace pilot
