/*
 * Shows the game's own doll template dressed, armed and posed, as a list of named pictures. Each
 * entry opens a fresh scene through Stage or TitledStage, puts instances of a template in it and
 * drives them through equipment records, animator parameters and aim points. The stage has to come
 * first, since it also makes sure there is an item database for the gear to be looked up in. The
 * entries only set a scene up and return; they do not wait for animations to play.
 */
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
#include "engine/ui/canvas.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "pilot/showcase/sheet_layout.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/appearance/simple_customize.h"
#include "player/classes/class_data.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pilot {
namespace {

/// A fresh scene with a camera over the ground where the dolls stand.
engine::Scene& Stage(greyfen::Game& game, float size, glm::vec2 centre) {
    auto& scenes = game.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene("Dolls");
    scenes.SetActiveScene(scene);
    auto& camera = scene.CreateObject("Camera");
    // TitledStage passes the same centre and size that Page reckons with, which keeps the captions
    // under the feet.
    camera.SetPosition(centre);
    auto& view = camera.AddComponent<engine::Camera>();
    view.SetOrthographicSize(size);
    view.SetBackgroundColor({0.36f, 0.38f, 0.33f, 1});
    // A run that already has a database keeps it. Otherwise one is installed here, and the static
    // owner holds it beyond this call, so that later showcases find it through Instance.
    if (!greyfen::ItemDatabase::Instance()) {
        static std::unique_ptr<greyfen::ItemDatabase> own;
        own = greyfen::ItemDatabase::Install(game.Assets(), game.GetEngine().ProjectContext());
    }
    return scene;
}

// The template must carry a SimpleCustomize on its root, as the result is dereferenced at once.
// The doll belongs to the scene, so the reference ends with it.
greyfen::SimpleCustomize& Doll(engine::Scene& scene, glm::vec2 at) {
    auto& doll = engine::Instantiate("templates/characters/doll.json", scene, at);
    return *doll.GetComponent<greyfen::SimpleCustomize>();
}

// Dresses the doll the way a saved equipment record would. The slot is the place among weapons of
// one kind, or -1 for kinds with a single place.
void Wear(greyfen::SimpleCustomize& doll, const char* id, greyfen::EquipmentType kind, int slot) {
    greyfen::SessionData::EquipmentData record;
    record.Id = id;
    record.enumId = static_cast<int>(kind);
    // An unknown id stops the showcase here instead of leaving a picture that quietly lacks a
    // piece.
    if (!greyfen::ItemDatabase::GetItemReference(id)) throw std::runtime_error(std::string("no item ") + id);
    doll.UpdateByEquipmentData(record, slot);
}

// Fills the body only; what is in the hands is set apart by Hold. That is why a doll can carry the
// heron on its body and the alder in its hands.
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
    // Tells the animator how many hands hold the weapon: the callers pass 1 for the wren and 2 for
    // the alder.
    doll.Owner().GetComponent<engine::Animator>()->SetInt("handsCountOnWeapon", hands);
}

// The canvas size that Page lays captions out for; the title, the rows and the camera size are
// derived from it as well.
constexpr float kScreenWidth = 1920;
constexpr float kScreenHeight = 1080;

/// A picture of dolls at their true size (64 screen pixels a unit) with a title and names under the figures.
struct Page {
    // Both pointers are borrowed from the scene that TitledStage creates, so a Page is of no use
    // once the next stage has unloaded that scene.
    engine::Scene* scene = nullptr;
    engine::SceneObject* canvas = nullptr;
    glm::vec2 centre{0, 0};
    float pixelsPerUnit = 64;

    /// Where a world point lies on the canvas, from its upper left, y down.
    glm::vec2 OnCanvas(glm::vec2 world) const {
        // At 128 pixels a unit and centre (0, 2), the point (-0.75, 0.5) is offset by (-96, -192)
        // and lands at (864, 732).
        const glm::vec2 offset = (world - centre) * pixelsPerUnit;
        return {kScreenWidth / 2 + offset.x, kScreenHeight / 2 - offset.y};
    }
    /// A name centred under the feet of a figure standing at `feet`.
    void Caption(glm::vec2 feet, const std::string& text, float width, float size = 17) const {
        // The box begins half its width to the left of the feet and 8 pixels below them, and is 24
        // pixels high.
        sheet::Label(*canvas, text, OnCanvas(feet) + glm::vec2{-width / 2, 8}, {width, 24}, size, sheet::kRegular,
                     "#e6e2d3")
            .SetAlign(engine::UiAlign::middleCenter);
    }
};

/// By default the lowest row's feet stand a little above the bottom edge; at twice the size the figures stand in
/// the middle.
Page TitledStage(greyfen::Game& game, const std::string& title, float pixelsPerUnit = 64) {
    Page page;
    page.pixelsPerUnit = pixelsPerUnit;
    // Half the picture's height in world units: 540 / 64 = 8.44, or 540 / 128 = 4.22. Used as the
    // camera's size, it makes one unit exactly pixelsPerUnit pixels.
    const float halfHeight = kScreenHeight / 2 / page.pixelsPerUnit;
    // Taking 1.2 off the half height puts the bottom edge at y = -1.2. Feet at -0.2, as in the
    // lowest row of the gear page, are then one unit or 64 pixels above it, enough for a caption.
    page.centre = {0, pixelsPerUnit > 64 ? 2.0f : halfHeight - 1.2f};
    page.scene = &Stage(game, halfHeight, page.centre);
    page.canvas = &page.scene->CreateObject("Canvas");
    page.canvas->AddComponent<engine::Canvas>();
    page.canvas->AddComponent<engine::UiRect>().Stretch();
    sheet::Label(*page.canvas, title, {32, 12}, {kScreenWidth - 64, 44}, 30, sheet::kBold, "#e0a63c")
        .SetAlign(engine::UiAlign::middleLeft);
    return page;
}

/// Wears an item on the body as a remote copy of the character shows it: weapons take the next free place of
/// their kind, everything else its single place.
void WearOnBody(greyfen::SimpleCustomize& doll, const greyfen::WearableItem& item, std::map<int, int>& used) {
    // The map counts the weapons worn so far by kind, so it must be new for each doll and shared
    // by all items of that doll.
    const auto kind = item.EquipmentType();
    const bool weapon = kind == greyfen::EquipmentType::MainWeapon || kind == greyfen::EquipmentType::AdditiveWeapon;
    greyfen::SessionData::EquipmentData record;
    record.Id = item.ID();
    record.enumId = static_cast<int>(kind);
    // The count is read before it is raised: the first main weapon takes place 0 and the second
    // place 1, while additive weapons count from 0 on their own.
    doll.UpdateByEquipmentData(record, weapon ? used[record.enumId]++ : -1);
}

/// Every template of the item database that the doll wears on the body, in database order, by kind.
std::vector<std::shared_ptr<const greyfen::WearableItem>> GearOf(greyfen::EquipmentType kind) {
    std::vector<std::shared_ptr<const greyfen::WearableItem>> found;
    for (const auto& item : greyfen::ItemDatabase::Items()) {
        // Items that are not wearable give null from the cast and are passed over.
        auto wearable = std::dynamic_pointer_cast<const greyfen::WearableItem>(item);
        if (!wearable || wearable->EquipmentType() != kind) continue;
        found.push_back(std::move(wearable));
    }
    return found;
}

/// An aim point up and ahead of the doll.
void AimAhead(greyfen::SimpleCustomize& doll, glm::vec2 offset) {
    // The point is an object of its own in the scene, not a child of the doll, so the doll's
    // turning or mirroring does not move it. The offset is in world units from the doll's
    // position, and a negative x aims to the left.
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
             // Shows y from -0.6 to 3.8, with the bare doll on the left and the dressed one on the
             // right.
             engine::Scene& scene = Stage(game, 2.2f, {0, 1.6f});
             auto& bare = Doll(scene, {-1.6f, 0});
             // A different choice for most parts, which shows that head, body, legs and hands are
             // picked independently.
             bare.SetDefaultSkin({.HeadId = 1, .BodyId = 2, .LegsId = 3, .HandsId = 1});
             auto& dressed = Doll(scene, {1.4f, 0});
             dressed.SetDefaultSkin({});
             FullKit(dressed);
             Hold(dressed, "alder", 2);
             AimAhead(dressed, {5, 1.5f});
         }},
        {"kits",
         [](greyfen::Game& game) {
             // Each class's starting kit as the character wears it, facing right and left.
             Page page = TitledStage(game, "The classes' kits worn, facing right and left", 128);
             const auto classes = greyfen::ClassData::LoadAll(game.Assets());
             const float spacing = 3.6f;
             for (std::size_t i = 0; i < classes.size(); ++i) {
                 // Centres the pairs on x = 0: three classes stand at -3.6, 0 and 3.6. A pair's
                 // 3.6 units are about 461 pixels, which leaves a gap between texts 400 wide.
                 const float x = (static_cast<float>(i) - (classes.size() - 1) / 2.0f) * spacing;
                 for (int side = 0; side < 2; ++side) {
                     // The left doll of a pair aims right and the right one aims left, so the two
                     // face each other.
                     const glm::vec2 feet{x + (side == 0 ? -0.75f : 0.75f), 0.5f};
                     auto& doll = Doll(*page.scene, feet);
                     // The class's index doubles as its skin choice, so the classes differ in body
                     // as well as in kit.
                     doll.SetDefaultSkin({.HeadId = static_cast<int>(i),
                                          .BodyId = static_cast<int>(i),
                                          .LegsId = static_cast<int>(i),
                                          .HandsId = static_cast<int>(i)});
                     std::map<int, int> used;
                     // Empty entries in a class's equipment are skipped, here and in the list of
                     // names below.
                     for (const auto& item : classes[i]->equipment)
                         if (item) WearOnBody(doll, *item, used);
                     AimAhead(doll, {side == 0 ? 5.0f : -5.0f, 1.0f});
                 }
                 std::string worn;
                 for (const auto& item : classes[i]->equipment)
                     if (item) worn += (worn.empty() ? "" : ", ") + item->ID();
                 // One name for the pair, centred between the two dolls. It ends 32 pixels below
                 // the feet, so the list of items can begin at 40.
                 page.Caption({x, 0.5f}, classes[i]->className, 400, 26);
                 sheet::Label(*page.canvas, worn, page.OnCanvas({x, 0.5f}) + glm::vec2{-200, 40}, {400, 48}, 16,
                              sheet::kRegular, "#9aa095")
                     .SetWrap(true);
             }
         }},
        {"gear",
         [](greyfen::Game& game) {
             // Every piece of gear worn: helmets (also facing left), chests, trousers, backpacks, then the
             // weapons carried on the body, main weapons on the back and additive ones at the hip.
             Page page = TitledStage(game, "Every piece of gear as the doll wears it");
             std::vector<std::vector<std::shared_ptr<const greyfen::WearableItem>>> rows(4);
             auto append = [](auto& row, auto items) { row.insert(row.end(), items.begin(), items.end()); };
             const auto helmets = GearOf(EquipmentType::Helmet);
             // Added twice on purpose: the second run of the same helmets is the one mirrored
             // further down.
             append(rows[0], helmets);
             append(rows[0], helmets);
             append(rows[1], GearOf(EquipmentType::Chest));
             append(rows[1], GearOf(EquipmentType::Pants));
             append(rows[1], GearOf(EquipmentType::Backpack));
             auto weapons = GearOf(EquipmentType::MainWeapon);
             append(weapons, GearOf(EquipmentType::AdditiveWeapon));
             // Rounds up, so that with an odd number the upper row takes the extra one: 7 weapons
             // are split into 4 and 3.
             const std::size_t half = (weapons.size() + 1) / 2;
             rows[2].assign(weapons.begin(), weapons.begin() + static_cast<std::ptrdiff_t>(half));
             rows[3].assign(weapons.begin() + static_cast<std::ptrdiff_t>(half), weapons.end());
             const float rowHeight = 3.85f;
             for (std::size_t r = 0; r < rows.size(); ++r) {
                 const auto& row = rows[r];
                 // 1920 / 64 - 1 = 29 units, half a unit of margin on either side.
                 const float width = kScreenWidth / page.pixelsPerUnit - 1.0f;
                 // Each row is spread over the full width whatever its length. The lower bound of
                 // 1 avoids a division by zero for an empty row, which then draws nothing.
                 const float step = width / static_cast<float>(std::max<std::size_t>(row.size(), 1));
                 for (std::size_t i = 0; i < row.size(); ++i) {
                     // Figures stand in the middle of their step: with 10 items the step is 2.9
                     // and the first is at -14.5 + 1.45 = -13.05. Row 0 has its feet at 3 * 3.85 -
                     // 0.2 = 11.35, row 3 at -0.2.
                     const glm::vec2 feet{-width / 2 + step * (static_cast<float>(i) + 0.5f),
                                          (3 - static_cast<float>(r)) * rowHeight - 0.2f};
                     auto& doll = Doll(*page.scene, feet);
                     // Heads change along the row and bodies from row to row, so gear is seen over
                     // different skins.
                     doll.SetDefaultSkin({.HeadId = static_cast<int>(i % 4), .BodyId = static_cast<int>(r % 4)});
                     std::map<int, int> used;
                     WearOnBody(doll, *row[i], used);
                     // The second half of the helmets face left.
                     const bool left = r == 0 && i >= helmets.size();
                     if (left) doll.Owner().SetLocalScale({-1, 1});
                     AimAhead(doll, {left ? -5.0f : 5.0f, 1.0f});
                     // The caption is 4 pixels narrower than the step, which keeps neighbouring
                     // names apart in a crowded row.
                     page.Caption(feet, row[i]->ID(), step * page.pixelsPerUnit - 4, 15);
                 }
             }
         }},
        {"npcs",
         [](greyfen::Game& game) {
             // The preset outfits of traders and bots (bots draw a random base skin).
             Page page = TitledStage(game, "Traders and bots in their preset outfits", 128);
             const auto presets = game.Assets().List("templates/characters/npcs", ".json");
             // The paths are filtered before the row is laid out, so the template left out leaves
             // no gap and the row stays centred.
             std::vector<std::string> shown;
             for (const auto& path : presets)
                 if (!path.ends_with("/npc_doll.json")) shown.push_back(path);
             const float step = 2.4f;
             // With nothing to show the loop does not run, so size() - 1 is never taken from zero.
             for (std::size_t i = 0; i < shown.size(); ++i) {
                 const glm::vec2 feet{(static_cast<float>(i) - (shown.size() - 1) / 2.0f) * step, 0.8f};
                 // Nothing is put on here: the outfit comes with the template itself. At 2.4 * 128
                 // = 307 pixels a step, the captions of 300 just fit side by side.
                 engine::Instantiate(shown[i], *page.scene, feet);
                 page.Caption(feet, std::filesystem::path(shown[i]).stem().string(), 300, 24);
             }
         }},
        {"poses",
         [](greyfen::Game& game) {
             // The eight dolls stand from x = 0 to 7 * 1.7 = 11.9. In a 16:9 picture this camera
             // sees about -1.2 to 14.4.
             engine::Scene& scene = Stage(game, 4.4f, {6.6f, 1.6f});
             const float step = 1.7f;
             auto at = [&](int i) { return glm::vec2{i * step, 0}; };
             auto& idle = Doll(scene, at(0));
             idle.SetDefaultSkin({});
             auto& walk = Doll(scene, at(1));
             walk.SetDefaultSkin({.HeadId = 2, .BodyId = 1, .LegsId = 1, .HandsId = 2});
             // Only the animator is told of a movement; the doll's position is left alone, so it
             // walks on the spot.
             walk.Owner().GetComponent<engine::Animator>()->SetBool("isMove", true);
             auto& pistol = Doll(scene, at(2));
             pistol.SetDefaultSkin({.HeadId = 3, .BodyId = 3, .LegsId = 2, .HandsId = 3});
             Hold(pistol, "wren", 1);
             AimAhead(pistol, {4, 1});
             auto& rifle = Doll(scene, at(3));
             rifle.SetDefaultSkin({});
             FullKit(rifle);
             Hold(rifle, "alder", 2);
             // Below the doll's own position, so the rifle points downwards where the pistol
             // beside it has a point one unit up.
             AimAhead(rifle, {4, -0.5f});
             auto& reload = Doll(scene, at(4));
             reload.SetDefaultSkin({.HeadId = 1, .BodyId = 1, .LegsId = 1, .HandsId = 1});
             Hold(reload, "alder", 2);
             // The one pose of the strip begun by a trigger; the others rest on bools and ints
             // that stay set.
             reload.Owner().GetComponent<engine::Animator>()->SetTrigger("Reload");
             auto& use = Doll(scene, at(5));
             use.SetDefaultSkin({.HeadId = 2, .BodyId = 2, .LegsId = 2, .HandsId = 2});
             auto* useAnimator = use.Owner().GetComponent<engine::Animator>();
             // The index is set before the flag, so that it is already in place when consuming
             // begins.
             useAnimator->SetInt("UseIndex", 0);
             useAnimator->SetBool("IsConsuming", true);
             auto& stun = Doll(scene, at(6));
             stun.SetDefaultSkin({.HeadId = 3, .BodyId = 0, .LegsId = 3, .HandsId = 0});
             stun.Owner().GetComponent<engine::Animator>()->SetBool("IsStunned", true);
             auto& death = Doll(scene, at(7));
             death.SetDefaultSkin({});
             // Dressed but without Hold, so this doll falls with its gear on and no weapon put
             // into its hands.
             FullKit(death);
             death.Owner().GetComponent<engine::Animator>()->SetBool("IsDead", true);
         }},
    };
}

}  // namespace pilot
