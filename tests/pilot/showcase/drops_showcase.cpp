/*
 * Sets up two pictures of dropping things with the live character in the camp, using its real
 * inventory and the game's drop manager. Both begin with InTheCamp, which hands over the objects
 * they work on and closes a bag left open. What they put in the bag or on the ground is not taken
 * back afterwards.
 */
#include "pilot/showcase/drops_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "inventory/character_inventory.h"
#include "inventory/drops/drop_item_menu.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item_database.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <stdexcept>
#include <string>

namespace pilot {
namespace {

// Borrowed from the running game for the length of one showcase; InTheCamp fetches them anew each
// time.
struct Dropping {
    greyfen::Character& character;
    greyfen::InventorySystemController& controller;
    greyfen::DropManager& drops;
};

Dropping InTheCamp(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    // Without a character this stays null, so one check below covers each thing that may be
    // absent.
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    greyfen::DropManager* drops = greyfen::DropManager::Instance();
    if (!controller || !controller->characterInventory || !drops) throw std::runtime_error("nothing to drop with");
    controller->CloseInventory();  // a window that an earlier showcase opened
    pilot.Wait(0.2);
    return {*character, *controller, *drops};
}

// Replaces what the cell holds, so callers pass a free one.
void Put(greyfen::ItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to drop");
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

void ShowPiles(Pilot& pilot) {
    Dropping at = InTheCamp(pilot);
    const glm::vec2 feet = at.character.Owner().Position();
    at.drops.DropItem(feet + glm::vec2(1.5f, -0.5f), greyfen::ItemDatabase::GetItemCopy("bandage"), 3);
    // A death's bag, with the rucksack lying on top.
    greyfen::CharacterInventory& inventory = *at.controller.characterInventory;
    // The free slot is looked up again for each item, as the one before has filled the last. A
    // full bag skips the item without an error.
    for (const char* id : {"rucksack", "flak_vest", "ammo_p11"})
        if (greyfen::ItemSlot* free = inventory.GetFreeSlot()) Put(*free, id);
    at.drops.DropBackpack(feet + glm::vec2(-2.5f, 0.5f), at.controller);
    pilot.Wait(1);
}

void ShowDialog(Pilot& pilot) {
    Dropping at = InTheCamp(pilot);
    greyfen::ItemSlot* free = at.controller.characterInventory->GetFreeSlot();
    if (!free) throw std::runtime_error("no room in the bag");
    // A stack of 10 gives the slider room to stand at 4, part of the way along.
    Put(*free, "ammo_p11", 10);
    pilot.Tap("InventoryButton");
    pilot.Wait(0.5);
    greyfen::DropItemMenu* menu = greyfen::DropItemMenu::Instance();
    if (!menu) throw std::runtime_error("the game has no drop dialog");
    menu->ShowMenu(free);
    if (engine::Slider* slider = menu->slider.Get()) slider->SetValue(4);
    pilot.Wait(0.2);
}

/// The dialog and the bag closed again.
void CloseDialog(Pilot& pilot) {
    if (greyfen::DropItemMenu* menu = greyfen::DropItemMenu::Instance()) menu->Hide();
    InTheCamp(pilot);  // which closes the bag
}

}  // namespace

// Only the dialog needs a closing step, since the piles open no window.
std::vector<MenuShowcase> DropsShowcases() { return {{"piles", ShowPiles}, {"dialog", ShowDialog, CloseDialog}}; }

}  // namespace pilot
