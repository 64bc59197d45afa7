#include "pilot/showcase/bag_showcase.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "inventory/amount_dialog/item_separation_menu.h"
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

void EnsureItems() {
    if (greyfen::ItemDatabase::Instance()) return;
    static std::unique_ptr<greyfen::ItemDatabase> own;
    own = greyfen::ItemDatabase::Load(engine::Engine::Current().ProjectContext().Resolve<engine::AssetStore>());
    own->Install(engine::Engine::Current().ProjectContext());
}

void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to show in the bag");
    if (auto* wearable = dynamic_cast<greyfen::WearableItem*>(item.get()))
        wearable->Durability = wearable->MaxDurability * 0.7f;
    if (auto* weapon = dynamic_cast<greyfen::Weapon*>(item.get())) weapon->Ammo.x = weapon->Ammo.y;
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

/// The window on an empty scene, dressed, with all forty bag cells and the quick-use row filled.
engine::SceneObject& FullBag(greyfen::Game& game) {
    engine::SceneManager& scenes = game.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene("Bag");
    scenes.SetActiveScene(scene);
    EnsureItems();
    if (!greyfen::ItemRarityColors::singleton()) engine::Instantiate("templates/items/rarity_colors.json", scene);

    auto record = std::make_shared<greyfen::SessionData>();
    record->CharacterName = "Showcase";
    record->stats.Class = "Stalker";
    for (int* attribute : {&record->stats.vitality, &record->stats.agility, &record->stats.strength,
                           &record->stats.intelligence, &record->stats.luck, &record->stats.perception})
        *attribute = 10;
    greyfen::LoadResources::SetCurrentSessionData(record);
    scene.CreateObject("Stats").AddComponent<greyfen::PlayerStats>();

    engine::SceneObject& backdrop = scene.CreateObject("Backdrop");
    backdrop.AddComponent<engine::Canvas>();
    backdrop.AddComponent<engine::UiRect>().Stretch();
    backdrop.AddComponent<engine::UiImage>().SetColor(*engine::Color::Parse("#14181a"));
    engine::SceneObject& window = engine::Instantiate("templates/inventory/inventory_window.json", backdrop);
    auto* inventory = window.GetComponent<greyfen::CharacterInventory>();
    auto* equipment = window.GetComponent<greyfen::CharacterEquipment>();
    if (!inventory || !equipment) throw std::runtime_error("the inventory window lacks its inventory");

    const auto worn = equipment->EquipmentSlots();
    const std::pair<std::size_t, const char*> dressed[] = {
        {0, "gasmask"}, {1, "flak_vest"}, {2, "cargo_trousers"}, {3, "osprey"},    {4, "alder"},    {5, "marten"},
        {7, "probe"},   {8, "cinder"},    {9, "mireglass"},      {14, "rucksack"}, {16, "hagstone"}};
    for (const auto& [cell, id] : dressed) Put(*worn.at(cell), id);

    const std::pair<const char*, int> carried[] = {{"ammo_r56", 60},
                                                   {"ammo_r76", 24},
                                                   {"ammo_p9", 32},
                                                   {"ammo_buck12", 16},
                                                   {"ammo_slug12", 8},
                                                   {"ammo_p11", 20},
                                                   {"ammo_l95", 10},
                                                   {"sight_reflex", 1},
                                                   {"sight_scope4", 1},
                                                   {"launcher_cup", 1},
                                                   {"silencer_pistol", 1},
                                                   {"bandage", 4},
                                                   {"hardtack", 3},
                                                   {"dried_eel", 2},
                                                   {"tea", 2},
                                                   {"bolts", 6},
                                                   {"circuit_board", 1},
                                                   {"battery", 2},
                                                   {"antiseptic", 1},
                                                   {"field_ration", 1},
                                                   {"canvas", 3},
                                                   {"ceramic_plate", 2},
                                                   {"fenfibre", 5},
                                                   {"lens", 1},
                                                   {"resin", 2},
                                                   {"rubber", 4},
                                                   {"springs", 3},
                                                   {"wire", 6},
                                                   {"book_barter", 1},
                                                   {"book_triage", 1},
                                                   {"book_sidearm", 1},
                                                   {"book_longsight", 1},
                                                   {"sight_collimator", 1},
                                                   {"launcher_underbarrel", 1},
                                                   {"silencer_rifle", 1},
                                                   {"sight_thermal", 1},
                                                   {"book_workshop", 1},
                                                   {"book_scatter", 1},
                                                   {"book_burst", 1},
                                                   {"book_demolition", 1}};
    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    std::size_t next = 0;
    for (const auto& [id, amount] : carried) Put(*cells.at(next++), id, amount);
    Put(*cells.at(40), "army_medkit", 2);
    Put(*cells.at(41), "flask_water", 3);
    Put(*cells.at(42), "energy_drink", 1);
    Put(*cells.at(43), "bandage", 5);
    inventory->CheckWeightForOverweight(nullptr);
    window.Find("Panel")->SetActive(true);
    return window;
}

void ShowWindow(greyfen::Game& game) { FullBag(game); }

void ShowAmountDialog(greyfen::Game& game) {
    engine::SceneObject& window = FullBag(game);
    engine::SceneObject& dialog = engine::Instantiate("templates/inventory/amount_dialog.json", window.GetScene());
    (void)dialog;
    auto* menu = greyfen::ItemSeparationMenu::Instance();
    auto* inventory = window.GetComponent<greyfen::CharacterInventory>();
    if (!menu || !inventory) throw std::runtime_error("the amount dialog did not come up");
    auto& stack = *inventory->GetInventoryAndUsableItemSlots().at(0);
    stack.SetAmount(30);
    inventory->GetInventoryAndUsableItemSlots().at(39)->SetAmount(0);
    menu->ShowMenu(&stack, inventory->GetFreeSlot());
    if (engine::Slider* slider = menu->slider.Get()) slider->SetValue(12);
}

}  // namespace

std::vector<Showcase> BagShowcases() { return {{"window", ShowWindow}, {"amount_dialog", ShowAmountDialog}}; }

}  // namespace pilot
