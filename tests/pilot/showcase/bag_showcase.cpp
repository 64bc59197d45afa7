#include "pilot/showcase/bag_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/inventory_showcase.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to show in the bag");
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

/// What fills the rest of a shown bag.
constexpr const char* kMore[] = {"ammo_buck12",
                                 "ammo_slug12",
                                 "ammo_p11",
                                 "ammo_l95",
                                 "sight_scope4",
                                 "launcher_cup",
                                 "silencer_pistol",
                                 "canvas",
                                 "ceramic_plate",
                                 "fenfibre",
                                 "lens",
                                 "resin",
                                 "rubber",
                                 "springs",
                                 "wire",
                                 "book_barter",
                                 "book_triage",
                                 "book_sidearm",
                                 "book_longsight",
                                 "sight_collimator",
                                 "launcher_underbarrel",
                                 "silencer_rifle",
                                 "sight_thermal",
                                 "book_workshop",
                                 "book_scatter",
                                 "book_burst"};

/// The dressed inventory window of the inventory's own showcase, with the rest of its bag filled.
engine::SceneObject& FullBag(greyfen::Game& game) {
    // The window of a showcase before is gone only after a frame: a new one would find its inventory still
    // serving and give way.
    engine::SceneManager& scenes = game.GetEngine().Scenes();
    for (std::size_t i = scenes.SceneCount(); i > 1; --i) scenes.Unload(scenes.SceneAt(i - 1));
    game.GetEngine().Frame();
    engine::SceneObject& window = DressedInventoryWindow(game);
    auto* inventory = window.GetComponent<greyfen::CharacterInventory>();
    if (!inventory) throw std::runtime_error("the inventory window lacks its inventory");
    if (auto* equipment = inventory->characterEquipment.Get()) Put(*equipment->EquipmentSlots().at(4), "alder");
    std::size_t next = 0;
    for (greyfen::ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots())
        if (!cell->HasItem()) Put(*cell, next < std::size(kMore) ? kMore[next++] : "bandage", 2);
    inventory->CheckWeightForOverweight(nullptr);
    return window;
}

void ShowAmountDialog(greyfen::Game& game) {
    engine::SceneObject& window = FullBag(game);
    engine::SceneObject& dialog = engine::Instantiate("templates/inventory/amount_dialog.json", window.GetScene());
    auto* menu = dialog.GetComponent<greyfen::ItemSeparationMenu>();
    auto* inventory = window.GetComponent<greyfen::CharacterInventory>();
    if (!menu || !inventory) throw std::runtime_error("the amount dialog did not come up");
    // The stack of rifle rounds, with one bag cell made free to split into.
    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    auto& stack = *cells.at(1);
    cells.at(39)->SetAmount(0);
    menu->ShowMenu(&stack, inventory->GetFreeSlot());
    if (engine::Slider* slider = menu->slider.Get()) slider->SetValue(12);
}

/// A character of the shipped stalker class in the camp that has put on a vest, a gas mask and a rucksack from
/// its bag (the clothes it wore before go into the bag), its bag full, the inventory window open.
void ShowWindowInTheGame(Pilot& pilot) {
    pilot.LoadScene("Title");  // a fresh character, whatever came before
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    if (!controller || !controller->characterInventory) throw std::runtime_error("no character with a bag");
    greyfen::CharacterInventory& inventory = *controller->characterInventory;
    for (const char* id : {"flak_vest", "gasmask", "cargo_trousers", "rucksack"}) {
        greyfen::ItemSlot* free = inventory.GetFreeSlot();
        if (!free) throw std::runtime_error("no room in the bag");
        Put(*free, id);
        controller->Equip(std::dynamic_pointer_cast<greyfen::WearableItem>(free->GetItem()));
    }
    std::size_t next = 0;
    for (greyfen::ItemSlot* cell : inventory.GetInventoryAndUsableItemSlots())
        if (!cell->HasItem()) Put(*cell, next < std::size(kMore) ? kMore[next++] : "bandage", 2);
    pilot.Tap("InventoryButton");
    pilot.Wait(0.5);  // the window's doll dresses after its carried weapons
}

}  // namespace

std::vector<Showcase> BagShowcases() { return {{"amount_dialog", ShowAmountDialog}}; }

std::vector<MenuShowcase> BagInGameShowcases() { return {{"window", ShowWindowInTheGame}}; }

}  // namespace pilot
