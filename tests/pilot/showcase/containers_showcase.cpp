/*
 * Builds a container of dropped items from scratch at the feet of a fresh character and opens it
 * beside the bag. The order matters: the bag gets its items, the cells are created, the container
 * is pointed at them and initialised, and only then are the cells read back, filled and the
 * container used. Reloading the title first keeps items from earlier scenes out of the bag.
 */
#include "pilot/showcase/containers_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

// Fills a cell with a copy from the item database, so changes to it leave the database entry
// alone. An unknown id throws instead of leaving a gap in the picture. The amount is set after the
// item, since it describes the stack now in the cell.
void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to show in the pile");
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

/// A pile of eight cells at the character's feet, holding what a fallen stalker drops, opened beside a bag
/// that holds a few things of its own.
void ShowPileBesideTheBag(Pilot& pilot) {
    pilot.LoadScene("Title");  // a fresh character, whatever came before
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    greyfen::StashUI* window = greyfen::StashUI::Instance();
    if (!controller || !controller->characterInventory || !window) throw std::runtime_error("no bag or window");
    // The free slot is looked up anew for each item, so the hardtack goes to a different cell than
    // the bandages already placed.
    for (const char* id : {"bandage", "hardtack"}) Put(*controller->characterInventory->GetFreeSlot(), id, 2);

    engine::SceneObject& pile = character->Owner().GetScene().CreateObject("ShownPile");
    pile.SetPosition(character->Owner().Position());
    engine::SceneObject& slots = pile.CreateChild("Slots");
    for (int i = 0; i < 8; ++i) slots.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
    auto& container = pile.AddComponent<greyfen::PlayerContainer>();
    // The cell parent and the drop flag are set before Init, so they are in place when the
    // container sets itself up.
    container.slotContainer = &slots;
    container.IsDropContainer = true;
    container.Init(window, controller);
    // Of the eight cells, 0 to 5 are filled below and 6 and 7 stay empty, so the picture shows
    // both.
    const auto cells = container.GetContainerSlot();
    Put(*cells[0], "ammo_r56", 24);
    Put(*cells[1], "alder");
    Put(*cells[2], "flak_vest");
    Put(*cells[3], "first_aid_kit", 2);
    Put(*cells[4], "gasmask");
    // Breaks the gas mask that Put has just placed, so the pile also holds a broken item; this has
    // to come after Put, which creates the copy.
    cells[4]->GetItem()->IsBroken = true;
    Put(*cells[5], "wire", 5);
    // Opens the pile through the container's own Use with the character.
    container.Use(character);
    pilot.Wait(0.3);
}

}  // namespace

std::vector<MenuShowcase> ContainersShowcases() { return {{"window", ShowPileBesideTheBag}}; }

}  // namespace pilot
