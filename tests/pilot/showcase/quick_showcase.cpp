/*
 * Pictures the quick rows by playing them: the character is brought in, the cells are stocked,
 * then a weapon and a supply are tapped. The character comes from another showcase when none is
 * there yet, so these pictures can run alone or after others. Stocking has to come before the
 * taps, as it puts the supplies into the cells.
 */
#include "pilot/showcase/quick_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/character_panels_showcase.h"

#include "inventory/character_inventory.h"
#include "inventory/cooldown_handler.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item_database.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// The character of the character panels' pictures, in the camp with its windows closed.
void Enter(Pilot& pilot) {
    // The other showcase is run only without a local character; one already in the sector is kept
    // as it is.
    if (!greyfen::PlayerFactory::LocalCharacter())
        for (const MenuShowcase& showcase : CharacterPanelsShowcases())
            if (showcase.name == "character_window") showcase.show(pilot);
    if (greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance())
        board->TriggerCloseInventoryButton();
    pilot.Wait(0.3);
}

/// Supplies in the quick-use cells of the character in the sector.
void StockQuickUse() {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    auto* inventory = controller ? controller->characterInventory.Get() : nullptr;
    // A missing character, controller or inventory all end here, as each null is passed down the
    // chain.
    if (!inventory) throw std::runtime_error("no character with an inventory arrived in the sector");
    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    const std::pair<const char*, int> supplies[] = {{"army_medkit", 2}, {"flask_water", 3}, {"rye_loaf", 1}};
    // The supplies go into the last four cells of the list: of 24 cells, 20, 21 and 22 are filled
    // and 23 is left alone. With fewer than four the subtraction wraps round and at() throws.
    std::size_t next = cells.size() - 4;
    for (const auto& [id, amount] : supplies) {
        auto item = greyfen::ItemDatabase::GetItemCopy(id);
        if (!item) throw std::runtime_error(std::string("no item ") + id);
        cells.at(next)->SetItem(std::move(item));
        cells.at(next++)->SetAmount(amount);
    }
}

}  // namespace

void WaitForCooldowns(Pilot& pilot) {
    // After the last step it returns without an error, even if a cooldown still runs.
    for (int step = 0; step < 40; ++step) {
        const greyfen::CooldownHandler* cooldowns = greyfen::CooldownHandler::Instance();
        if (!cooldowns || cooldowns->RunningCountdowns() == 0) return;
        pilot.Wait(0.25);
    }
}

std::vector<MenuShowcase> QuickShowcases() {
    return {
        {"panels",
         [](Pilot& pilot) {
             Enter(pilot);
             StockQuickUse();
             pilot.Tap("QuickPanels/Weapons/Main0/Button");
             // Time for the weapon to be taken up before the next tap; the shorter wait after that
             // tap leaves its cooldown still running in the picture.
             pilot.Wait(2.3);
             pilot.Tap("QuickPanels/Usable/Cell1/Button");
             pilot.Wait(1.2);
         }},
    };
}

}  // namespace pilot
