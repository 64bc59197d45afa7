/*
 * Builds an inventory window in a scene of its own and fills it with fixed items, so that the
 * picture comes out the same each time. The order matters: item database and rarity colors first,
 * then the session record and the stats, then the window, and last the items and the weight check.
 * Put places each item through Item, which throws on an unknown id rather than leaving a cell
 * empty.
 */
#include "pilot/showcase/inventory_showcase.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/stats/player_stats.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// The content's item database, loaded once when the run installed none.
void EnsureItems() {
    // A database that is installed already is used as it is. Otherwise the static pointer keeps
    // the loaded one alive after this function returns, as the items are looked up later through
    // the installed instance.
    if (greyfen::ItemDatabase::Instance()) return;
    static std::unique_ptr<greyfen::ItemDatabase> own;
    own = greyfen::ItemDatabase::Load(engine::Engine::Current().ProjectContext().Resolve<engine::AssetStore>());
    own->Install(engine::Engine::Current().ProjectContext());
}

// Hands out a copy, so that Put can change wear and ammunition without touching the database's
// template.
std::shared_ptr<greyfen::Item> Item(const std::string& id) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to show in the inventory");
    return item;
}

// Wear and ammunition are set before the item goes into the cell. A wearable with a maximum
// durability of 50 shows 40, a weapon gets its Ammo.x filled up to Ammo.y, and other items go in
// unchanged.
void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = Item(id);
    if (auto* wearable = dynamic_cast<greyfen::WearableItem*>(item.get()))
        wearable->Durability = wearable->MaxDurability * 0.8f;  // worn a little
    if (auto* weapon = dynamic_cast<greyfen::Weapon*>(item.get())) weapon->Ammo.x = weapon->Ammo.y;
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

}  // namespace

engine::SceneObject& DressedInventoryWindow(greyfen::Game& game) {
    engine::SceneManager& scenes = game.GetEngine().Scenes();
    // Counting starts at 1, so the scene at index 0 stays loaded.
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene("Inventory");
    scenes.SetActiveScene(scene);
    EnsureItems();
    if (!greyfen::ItemRarityColors::singleton()) engine::Instantiate("templates/items/rarity_colors.json", scene);

    // A stalker of the fifth level in every attribute, for the carry limit and the open artifact cells.
    auto record = std::make_shared<greyfen::SessionData>();
    record->CharacterName = "Showcase";
    record->stats.Class = "Stalker";
    for (int* attribute : {&record->stats.vitality, &record->stats.agility, &record->stats.strength,
                           &record->stats.intelligence, &record->stats.luck, &record->stats.perception})
        *attribute = 8;
    // The record is made current before PlayerStats is added, so that the component finds this
    // character and not one left from an earlier run.
    greyfen::LoadResources::SetCurrentSessionData(record);
    scene.CreateObject("Stats").AddComponent<greyfen::PlayerStats>();

    engine::SceneObject& backdrop = scene.CreateObject("Backdrop");
    backdrop.AddComponent<engine::Canvas>();
    backdrop.AddComponent<engine::UiRect>().Stretch();
    backdrop.AddComponent<engine::UiImage>().SetColor(*engine::Color::Parse("#1f2f31"));
    // The window hangs under the backdrop, which carries the canvas it is drawn on.
    engine::SceneObject& window = engine::Instantiate("templates/inventory/inventory_window.json", backdrop);
    auto* inventory = window.GetComponent<greyfen::CharacterInventory>();
    auto* equipment = window.GetComponent<greyfen::CharacterEquipment>();
    if (!inventory || !equipment) throw std::runtime_error("the inventory window lacks its inventory");

    // The numbers are positions in the equipment's slot list, and the gaps between them are left
    // unfilled. The highest is 16, so the list needs at least 17 slots; with fewer, at() throws
    // std::out_of_range.
    const auto worn = equipment->EquipmentSlots();
    Put(*worn.at(0), "gasmask");
    Put(*worn.at(1), "flak_vest");
    Put(*worn.at(2), "cargo_trousers");
    Put(*worn.at(3), "osprey");
    Put(*worn.at(5), "marten");
    Put(*worn.at(7), "probe");
    Put(*worn.at(8), "cinder");
    Put(*worn.at(9), "mireglass");
    Put(*worn.at(14), "rucksack");
    Put(*worn.at(16), "hagstone");

    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    const std::pair<const char*, int> bag[] = {
        {"alder", 1},         {"ammo_r56", 60}, {"ammo_r76", 24},  {"ammo_p9", 32},    {"sight_reflex", 1},
        {"bandage", 4},       {"hardtack", 3},  {"dried_eel", 2},  {"tea", 2},         {"bolts", 6},
        {"circuit_board", 1}, {"battery", 2},   {"antiseptic", 1}, {"field_ration", 1}};
    std::size_t next = 0;
    // The fourteen entries take cells 0 to 13 in the order of the table, so reordering the table
    // moves the items in the picture.
    for (const auto& [id, amount] : bag) Put(*cells.at(next++), id, amount);
    // These three go to fixed positions, so the list must hold at least 43 cells.
    Put(*cells.at(40), "army_medkit", 2);
    Put(*cells.at(41), "flask_water", 3);
    Put(*cells.at(42), "energy_drink", 1);
    // Run once after the last Put, so that the check covers everything carried.
    inventory->CheckWeightForOverweight(nullptr);
    window.Find("Panel")->SetActive(true);
    // The scene owns the window; the reference is good only until that scene is unloaded.
    return window;
}

namespace {

void ShowInventory(greyfen::Game& game) { DressedInventoryWindow(game); }

}  // namespace

std::vector<Showcase> InventoryShowcases() { return {{"inventory", ShowInventory}}; }

}  // namespace pilot
