/*
 * Dresses one character, packs the bag and photographs item tooltips and the statistics window.
 * Every scene starts with EnterDressed, which enters the sector only when no local character
 * exists and otherwise empties and refills the one that is there, so the scenes do not depend on
 * each other's order. The tooltip scenes then pick a cell by its index in the worn slots or in the
 * pack, so those indices must match what EnterDressed puts there.
 */
#include "pilot/showcase/tooltip_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"

#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "inventory/weapon_icons/weapon_sprite_combiner.h"
#include "model/items/item_database.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

constexpr const char* kName = "Ilmari";

// Fills a cell with a fresh copy from the item database, replacing what the cell held. An unknown
// id throws, so a renamed item stops the run instead of leaving an empty cell in the picture.
void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to show");
    // Wearables are shown partly worn: a maximum durability of 100 gives 80.
    if (auto* wearable = dynamic_cast<greyfen::WearableItem*>(item.get()))
        wearable->Durability = wearable->MaxDurability * 0.8f;
    // The first ammo value is raised to the second, so the weapon shows as fully loaded.
    if (auto* weapon = dynamic_cast<greyfen::Weapon*>(item.get())) weapon->Ammo.x = weapon->Ammo.y;
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

// Checks the whole chain from the local character to its pack and equipment, so callers can use
// both members directly.
greyfen::InventorySystemController& Controller() {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    if (!controller || !controller->characterInventory || !controller->characterEquipment)
        throw std::runtime_error("no local character with an inventory");
    return *controller;
}

/// The weapon's icon made again by the icon maker, with the modules it carries, and shown in its cell.
void RedrawIcon(Pilot& pilot, std::shared_ptr<greyfen::Weapon> weapon, greyfen::BaseItemSlot& cell) {
    greyfen::WeaponSpriteCombiner* combiner = greyfen::WeaponSpriteCombiner::Instance();
    if (!combiner) throw std::runtime_error("the game has no weapon icon maker");
    combiner->StartChangeIconRoutine(std::move(weapon), &cell);
    // The icon is made over several frames, so the game has to run while this waits. The limit
    // turns a request that never finishes into an error: frames 0 to 600 run, and the check throws
    // at 601.
    for (int frames = 0; combiner->PendingRequests() > 0; ++frames) {
        if (frames > 600) throw std::runtime_error("the weapon icon was never made");
        pilot.Frames(1);
    }
}

/// A character of the twelfth level with money, wearing a vest and a gas mask and carrying a rifle and a few
/// supplies, standing in the camp; whoever stands there already is dressed and packed anew.
void EnterDressed(Pilot& pilot) {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) {
        // This record counts only for a new character. One who already plays keeps the level,
        // experience and money they have.
        auto record = StalkerRecord(pilot, kName, {2, 2, 2, 2});
        record->level = 12;
        record->exp = 1500;
        record->stats.rubles = 12840;
        record->stats.euro = 35;
        EnterSector(pilot, record);
    }
    greyfen::InventorySystemController& controller = Controller();
    // Emptied first, because only cells 0 to 5 are filled below and older items would otherwise
    // stay in the rest.
    for (greyfen::ItemSlot* cell : controller.characterInventory->GetInventoryAndUsableItemSlots()) {
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    const auto worn = controller.characterEquipment->EquipmentSlots();
    for (const auto& [index, id] : {std::pair<std::size_t, const char*>{0, "gasmask"},
                                    {1, "flak_vest"},
                                    {2, "cargo_trousers"},
                                    {3, "osprey"},
                                    {14, "rucksack"}}) {
        // The old piece must be unequipped while the cell still holds it, since Put replaces it.
        // Put only fills the cell, so the new piece is equipped in a separate step afterwards.
        if (auto* old = dynamic_cast<greyfen::WearableItem*>(worn.at(index)->GetItem().get())) old->Unequip();
        Put(*worn.at(index), id);
        if (auto* wearable = dynamic_cast<greyfen::WearableItem*>(worn.at(index)->GetItem().get()))
            worn.at(index)->Equip(*wearable);
    }
    // The rifle carries a sight, whose button the weapon's tooltip shows; its icon is drawn again with the sight,
    // as when a player mounts one.
    if (auto rifle = std::dynamic_pointer_cast<greyfen::Weapon>(worn.at(3)->GetItem())) {
        rifle->Sight =
            std::dynamic_pointer_cast<const greyfen::SightModule>(greyfen::ItemDatabase::GetItemCopy("sight_reflex"));
        rifle->UpdateCurrentModules();
        worn.at(3)->SetItem(rifle);
        // Comes last because the pointer is moved from here and is empty afterwards; the cell
        // keeps its own reference to the rifle.
        RedrawIcon(pilot, std::move(rifle), *worn.at(3));
    }
    const auto cells = controller.characterInventory->GetInventoryAndUsableItemSlots();
    // The order matters to TooltipShowcases, which shows cell 1 as the armour and cell 2 as the
    // stack of bandages.
    Put(*cells.at(0), "alder");
    Put(*cells.at(1), "flak_vest");
    Put(*cells.at(2), "bandage", 4);
    Put(*cells.at(3), "ammo_r56", 60);
    Put(*cells.at(4), "sight_reflex");
    Put(*cells.at(5), "hardtack", 3);
}

void OpenBag(Pilot& pilot) {
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    board->OpenInventory();
    pilot.Wait(0.3);
}

void ShowTooltipOf(Pilot& pilot, greyfen::BaseItemSlot& cell) {
    greyfen::ItemToolTip* tooltip = greyfen::ItemToolTip::Instance();
    if (!tooltip) throw std::runtime_error("the game scene has no item tooltip");
    tooltip->ShowToolTip(&cell);
    pilot.Wait(0.3);
}

// Builds a scene for one cell, with `worn` choosing between the equipment and the pack. The
// arguments are captured by value because the scene runs after this function has returned. The
// cell is looked up only then, once the character is dressed.
MenuShowcase TooltipOf(std::string name, bool worn, std::size_t index) {
    return {std::move(name), [worn, index](Pilot& pilot) {
                EnterDressed(pilot);
                OpenBag(pilot);
                greyfen::InventorySystemController& controller = Controller();
                greyfen::BaseItemSlot* cell =
                    worn
                        ? static_cast<greyfen::BaseItemSlot*>(controller.characterEquipment->EquipmentSlots().at(index))
                        : controller.characterInventory->GetInventoryAndUsableItemSlots().at(index);
                ShowTooltipOf(pilot, *cell);
            }};
}

// The tooltip scenes have no closing step, so the window scenes call this to remove a tooltip that
// may still be up.
void HideTooltip() {
    if (greyfen::ItemToolTip* tooltip = greyfen::ItemToolTip::Instance()) tooltip->HideToolTip();
}

}  // namespace

// Worn slot 3 holds the rifle with its sight; 1 and 2 are pack cells.
std::vector<MenuShowcase> TooltipShowcases() {
    return {TooltipOf("weapon", true, 3), TooltipOf("armour", false, 1), TooltipOf("consumable", false, 2)};
}

std::vector<MenuShowcase> WindowsShowcases() {
    return {
        {"statistics",
         [](Pilot& pilot) {
             EnterDressed(pilot);
             HideTooltip();
             OpenBag(pilot);
             pilot.Tap("Tabs/Statistics");
             pilot.Wait(0.5);
         }},
        {"tabs",
         [](Pilot& pilot) {
             EnterDressed(pilot);
             HideTooltip();
             OpenBag(pilot);
             pilot.Tap("Tabs/Statistics");
             pilot.Wait(0.2);
             pilot.Tap("Pages/Record");
             pilot.Wait(0.5);
         }},
    };
}

}  // namespace pilot
