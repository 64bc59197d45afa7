/*
 * Draws two sheets of weapons in scenes of their own, without a sector or a player. The hands
 * sheet stands two dolls for each weapon family, one aiming right and one left, under captions
 * placed with the camera's scale. The icons sheet lays out a grid of weapons with different
 * modules and asks the icon maker for each picture; the icons arrive later, and a small component
 * on each cell copies them into view. Both sheets get their weapons as separate copies from the
 * item database, which FreshScene installs when there is none.
 */
#include "pilot/showcase/weapons_showcase.h"

#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "inventory/weapon_icons/weapon_sprite_combiner.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "pilot/showcase/sheet_layout.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/appearance/simple_customize.h"
#include "player/combat/player_weapon_controller.h"
#include "player/weapon_views/muzzle_flash_activation.h"
#include "player/weapon_views/weapon_flame.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pilot {
namespace {

// Page size in pixels. The hands sheet also derives its camera size and caption positions from it,
// so dolls and labels stay aligned.
constexpr float kWidth = 1920;
constexpr float kHeight = 1080;

/// One weapon as shown: its id, the modules it carries, the hands' pose and the caption.
struct Armed {
    const char* id;
    // A null sight or launcher means the weapon is shown without that module.
    const char* sight;
    const char* launcher;
    int hands;  ///< the animator's handsCountOnWeapon: 1 additive, 2 main, 3 main blade
    const char* caption;
};

// Built on the first call and kept for the whole run, so the reference stays valid. The order is
// the order of columns from left to right, and the hands sheet fires the weapon at index 1.
const std::vector<Armed>& Families() {
    static const std::vector<Armed> armed = {
        {"wren", nullptr, nullptr, 1, "pistol: Wren"},
        {"alder", "sight_collimator", "launcher_underbarrel", 2, "automatic: Alder, collimator, launcher"},
        {"pike", "sight_reflex", nullptr, 2, "shotgun: Pike, reflex sight"},
        {"heron", "sight_scope4", nullptr, 2, "sniper: Heron, 4x scope"},
        {"lineaxe", nullptr, nullptr, 3, "blade: Lineaxe"},
    };
    return armed;
}

engine::Scene& FreshScene(greyfen::Game& game, const char* name) {
    auto& scenes = game.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene(name);
    scenes.SetActiveScene(scene);
    // A database that already exists is used as it is. Otherwise the static pointer owns the new
    // one, which must outlive this call because the weapons of both sheets are copied from it.
    if (!greyfen::ItemDatabase::Instance()) {
        static std::unique_ptr<greyfen::ItemDatabase> own;
        own = greyfen::ItemDatabase::Install(game.Assets(), game.GetEngine().ProjectContext());
    }
    return scene;
}

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& title) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>().Stretch();
    // The title leaves 32 pixels on both sides: it starts at 32 and is 1920 - 64 = 1856 wide.
    sheet::Label(canvas, title, {32, 12}, {kWidth - 64, 44}, 30, sheet::kBold, "#e0a63c")
        .SetAlign(engine::UiAlign::middleLeft);
    return canvas;
}

/// A copy of a weapon with the given modules.
std::shared_ptr<greyfen::Weapon> Weapon(const char* id, const char* sight, const char* launcher) {
    // The cast gives null both for an unknown id and for an item that is no weapon, so one check
    // covers the two cases.
    auto weapon = std::dynamic_pointer_cast<greyfen::Weapon>(greyfen::ItemDatabase::GetItemCopy(id));
    if (!weapon) throw std::runtime_error(std::string("no weapon ") + id);
    if (sight)
        weapon->Sight = std::dynamic_pointer_cast<greyfen::SightModule>(greyfen::ItemDatabase::GetItemCopy(sight));
    if (launcher)
        weapon->Launcher =
            std::dynamic_pointer_cast<greyfen::LauncherModule>(greyfen::ItemDatabase::GetItemCopy(launcher));
    return weapon;
}

/// Shows the icon of a weapon once the icon maker has drawn it.
class FollowsIcon final : public engine::Component {
public:
    std::shared_ptr<greyfen::Weapon> weapon;
    engine::Ref<engine::UiImage> image;

protected:
    void Update() override {
        // Copied on each update because the icon is drawn some time after it was asked for, and
        // nothing tells this cell when it is ready. Until then the image shows whatever icon the
        // weapon has.
        if (auto* shown = image.Get(); shown && weapon) shown->SetSprite(weapon->icon);
    }
};

}  // namespace

std::vector<Showcase> WeaponShowcases() {
    return {
        {"hands",
         [](greyfen::Game& game) {
             engine::Scene& scene = FreshScene(game, "WeaponsInHands");
             // 128 screen pixels a unit: twice the near camera's size, so that the rigs can be looked over.
             const float halfHeight = kHeight / 2 / 128;
             auto& cameraObject = scene.CreateObject("Camera");
             cameraObject.SetPosition({0, 1.2f});
             auto& camera = cameraObject.AddComponent<engine::Camera>();
             // The size is half the visible height: 1080 / 2 / 128 = 4.21875 units, which makes
             // one unit exactly 128 pixels.
             camera.SetOrthographicSize(halfHeight);
             camera.SetBackgroundColor({0.36f, 0.38f, 0.33f, 1});
             engine::SceneObject& canvas =
                 Canvas(scene, "Weapons in the hands, facing right and left (the rifle just fired)");
             const auto rigs = greyfen::WeaponController::LoadWeaponPrefabs(game.Assets());
             const auto& families = Families();
             const float spacing = 3.0f;
             for (std::size_t i = 0; i < families.size(); ++i) {
                 const Armed& armed = families[i];
                 // Centres the columns on x = 0. With five families the first stands at (0 - 2) *
                 // 3 = -6, the third at 0 and the last at 6.
                 const float x = (static_cast<float>(i) - (families.size() - 1) / 2.0f) * spacing;
                 for (int row = 0; row < 2; ++row) {
                     const bool right = row == 0;
                     // The upper row looks right and the lower one left, each shifted half a unit
                     // against its aim to leave room for the weapon. The first column's dolls
                     // stand at (-6.5, 1.2) and (-5.5, -2.4).
                     const glm::vec2 feet{x + (right ? -0.5f : 0.5f), row == 0 ? 1.2f : -2.4f};
                     auto& dollObject = engine::Instantiate("templates/characters/doll.json", scene, feet);
                     auto& doll = *dollObject.GetComponent<greyfen::SimpleCustomize>();
                     doll.SetDefaultSkin({});
                     dollObject.GetComponent<engine::Animator>()->SetInt("handsCountOnWeapon", armed.hands);
                     auto& point = scene.CreateObject("Aim");
                     // The aim point decides which way the doll faces: 6 units to its side and 1.6
                     // above its feet. For feet at (-6.5, 1.2) that is (-0.5, 2.8).
                     point.SetPosition(feet + glm::vec2{right ? 6.0f : -6.0f, 1.6f});
                     dollObject.GetComponent<greyfen::HumanAim>()->target = &point.AddComponent<greyfen::AimTarget>();
                     auto* hands = doll.currentWeaponController.Get();
                     const auto rig = greyfen::WeaponController::FindById(rigs, armed.id);
                     if (!hands || !rig) throw std::runtime_error(std::string("no rig for ") + armed.id);
                     hands->ShowWeaponObject(true);
                     // Each doll gets its own copy of the weapon, while the rigs are loaded once
                     // and looked up by id.
                     hands->SwapCurrentWeapon(rig, Weapon(armed.id, armed.sight, armed.launcher));
                     if (i == 1 && right) {
                         // The flash of a shot, kept for the picture.
                         auto* flame = dollObject.GetComponentInChildren<greyfen::WeaponFlame>();
                         // Stopped before the flash is activated, so that it does not fade before
                         // the picture is taken. A rig without a flame skips this.
                         if (flame) flame->flashSpeed = 0;
                         greyfen::MuzzleFlashActivation::ActivateOn(dollObject);
                     }
                 }
                 // Turns the column's world x into page pixels with the camera's 128 pixels a
                 // unit, then steps back half the label's width of 360. The first column gives 960
                 // - 768 - 180 = 12. A change of the camera's scale or position has to be repeated
                 // here.
                 const glm::vec2 under{kWidth / 2 + x * 128 - 180, kHeight - 52};
                 sheet::Label(canvas, armed.caption, under, {360, 32}, 24, sheet::kRegular, "#e6e2d3")
                     .SetAlign(engine::UiAlign::middleCenter);
             }
         }},
        {"icons",
         [](greyfen::Game& game) {
             engine::Scene& scene = FreshScene(game, "WeaponIcons");
             auto& cameraObject = scene.CreateObject("Camera");
             cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(sheet::Hex("#1b2022"));
             // The icon maker must be in the scene before its instance is asked for in the next
             // step.
             engine::Instantiate("templates/weapons/maker/weapon_icon_maker.json", scene);
             auto* combiner = greyfen::WeaponSpriteCombiner::Instance();
             if (!combiner) throw std::runtime_error("no icon maker");
             engine::SceneObject& canvas = Canvas(scene,
                                                  "Weapon icons drawn offscreen: bare, with a sight, "
                                                  "with a launcher, with both");
             struct Row {
                 const char* id;
                 const char* sight;
                 const char* launcher;
             };
             const std::vector<Row> rows = {{"alder", "sight_collimator", "launcher_underbarrel"},
                                            {"osprey", "sight_scope4", "launcher_cup"},
                                            {"reed", "sight_reflex", "launcher_cup"},
                                            {"heron", "sight_thermal", nullptr},
                                            {"weir", "sight_collimator", nullptr},
                                            {"wren", nullptr, nullptr}};
             auto slot = game.Assets().Get<engine::Sprite>("art/ui/kit:slot");
             const float cell = 200;
             for (std::size_t r = 0; r < rows.size(); ++r) {
                 const Row& row = rows[r];
                 // The columns are bare, sight, launcher and both, so each array repeats its
                 // module in two of them.
                 const char* sights[] = {nullptr, row.sight, nullptr, row.sight};
                 const char* launchers[] = {nullptr, nullptr, row.launcher, row.launcher};
                 for (int column = 0; column < 4; ++column) {
                     // A column whose module the weapon lacks would only repeat the bare icon. The
                     // wren, with neither, gets one cell.
                     if (column > 0 && !sights[column] && !launchers[column]) continue;
                     // With only one module, the last column would repeat the second or third. The
                     // heron has a sight and no launcher, so it keeps columns 0 and 1.
                     if (column == 3 && (!row.sight || !row.launcher)) continue;
                     // Columns are 260 pixels apart and rows 160, which leaves gaps of 60 and 20
                     // between the cells. The last row starts at 80 + 5 * 160 = 880 and ends at
                     // 1020, still on the page.
                     const glm::vec2 corner{260 + column * (cell + 60.0f), 80 + static_cast<float>(r) * 160};
                     auto& holder = sheet::Child(canvas, row.id);
                     sheet::Place(holder, corner, {cell, 140});
                     auto& frame = holder.AddComponent<engine::UiImage>();
                     frame.SetSprite(slot);
                     frame.SetType(engine::ImageType::sliced);
                     auto& iconObject = sheet::Child(holder, "Icon");
                     // Centred in the cell: (200 - 130) / 2 = 35 from the left, and 5 from the top
                     // and bottom of its 140.
                     sheet::Place(iconObject, {(cell - 130) / 2, 5}, {130, 130});  // icons are square
                     auto& icon = iconObject.AddComponent<engine::UiImage>();
                     auto weapon = Weapon(row.id, sights[column], launchers[column]);
                     auto& follows = holder.AddComponent<FollowsIcon>();
                     follows.weapon = weapon;
                     follows.image = &icon;
                     // No inventory cell is passed, since the sheet has none; FollowsIcon brings
                     // the finished icon to the image. This only starts the request and does not
                     // wait for it.
                     combiner->StartChangeIconRoutine(weapon, nullptr);
                 }
                 // The label's middle lies at 50 + 20 = 70 below the row's top, which is half the
                 // cell's height.
                 sheet::Label(canvas, row.id, {40, 80 + static_cast<float>(r) * 160 + 50}, {200, 40}, 24, sheet::kBold,
                              "#e6e2d3");
             }
         }},
    };
}

}  // namespace pilot
