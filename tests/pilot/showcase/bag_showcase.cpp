#include "pilot/showcase/bag_showcase.h"

#include "pilot/showcase/inventory_showcase.h"

#include "app/game.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "model/items/item.h"
#include "model/items/item_database.h"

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

/// The dressed inventory window of the inventory's own showcase, with the rest of its bag filled.
engine::SceneObject& FullBag(greyfen::Game& game) {
    InventoryShowcases().front().show(game);
    engine::Scene* scene = game.GetEngine().Scenes().ActiveScene();
    auto* inventory = scene ? scene->FindComponent<greyfen::CharacterInventory>(true) : nullptr;
    if (!inventory) throw std::runtime_error("the inventory window lacks its inventory");
    if (auto* equipment = inventory->characterEquipment.Get()) Put(*equipment->EquipmentSlots().at(4), "alder");
    const char* more[] = {"ammo_buck12",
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
    std::size_t next = 0;
    for (greyfen::ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots())
        if (!cell->HasItem()) Put(*cell, next < std::size(more) ? more[next++] : "bandage", 2);
    inventory->CheckWeightForOverweight(nullptr);
    return inventory->Owner();
}

void ShowWindow(greyfen::Game& game) { FullBag(game); }

void ShowAmountDialog(greyfen::Game& game) {
    engine::SceneObject& window = FullBag(game);
    engine::SceneObject& dialog = engine::Instantiate("templates/inventory/amount_dialog.json", window.GetScene());
    auto* menu = dialog.GetComponent<greyfen::ItemSeparationMenu>();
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
