/*
 * Stages a sale at the camp's trader. The title scene is loaded first so that a new character
 * enters the camp, then a trader is found or created, loot is put into the pack and the trader is
 * used to open the trade window. The hard hat is then moved from the window's player cells to its
 * table by hand. The loot must be in the pack before the trader is used, because the window's
 * cells are searched for it right afterwards.
 */
#include "pilot/showcase/trade_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "npc/equipment/npc_equipment.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <stdexcept>
#include <string>

namespace pilot {
namespace {

// Puts a fresh copy of the item into the cell, replacing its content, and throws when the database
// has no such id.
void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
    auto item = greyfen::ItemDatabase::GetItemCopy(id);
    if (!item) throw std::runtime_error("no item " + id + " to carry to the trader");
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

/// A trader by the camp's fire, used by a character who carries some loot; a helmet is on the table for sale.
void ShowTradeWindow(Pilot& pilot) {
    pilot.LoadScene("Title");  // a fresh character, whatever came before
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    auto* trader = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::TraiderNPC>(true);
    if (!trader && character) {
        // The camp keeps no trader of its own yet: one stands beside the character.
        engine::SceneObject* parent = character->Owner().Parent();
        // A character without a parent has the trader placed under the scene's first root object
        // instead.
        if (!parent) parent = &character->Owner().GetScene().Root(0);
        // The trader stands 2.5 units to the right and 0.5 up: a character at (10, 4) gets one at
        // (12.5, 4.5).
        engine::Instantiate("templates/characters/npcs/camp_trader.json", *parent,
                            character->Owner().Position() + glm::vec2(2.5f, 0.5f));
        pilot.Wait(0.5);
        trader = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::TraiderNPC>(true);
    }
    auto* stock = trader ? trader->Owner().GetComponent<greyfen::NPCEquipment>() : nullptr;
    // This also covers a missing character or trader, since both leave one of these pointers null.
    if (!controller || !controller->characterInventory || !stock) throw std::runtime_error("no bag or trader");
    // A free slot is asked for again for each item, after the one before it has been placed.
    for (const auto& [id, amount] : std::initializer_list<std::pair<const char*, int>>{
             {"worn_hardhat", 1}, {"hound_tail", 3}, {"ammo_r56", 24}, {"flask_water", 2}})
        Put(*controller->characterInventory->GetFreeSlot(), id, amount);
    stock->Use(character);
    greyfen::TradePanel* window = greyfen::TradePanel::Singleton();
    if (!window || window->PlayerCells().empty() || window->TradeCells().empty())
        throw std::runtime_error("the trader opened no trade window");
    // The hard hat goes on the table, as a drag from the pack leaves it.
    greyfen::ItemSlot* carried = nullptr;
    for (greyfen::ItemSlot* cell : window->PlayerCells())
        if (cell->GetItem() && cell->GetItem()->ID() == "worn_hardhat") carried = cell;
    if (!carried) throw std::runtime_error("the pack shows no hard hat");
    greyfen::ItemSlot& hat = *carried;
    greyfen::ItemSlot& table = *window->TradeCells().front();
    window->tradePanelController->IsSelling = true;
    // The table takes the item before the pack's cell is cleared; the other way round there would
    // be nothing left to hand over.
    table.SetItem(hat.GetItem());
    table.SetAmount(1);
    hat.SetItem(nullptr);
    pilot.Wait(0.3);
}

// Does nothing when no trade window exists, so it can also run after an opening that failed.
void CloseTradeWindow(Pilot&) {
    if (greyfen::TradePanel* window = greyfen::TradePanel::Singleton()) window->OnClose();
}

}  // namespace

std::vector<MenuShowcase> TradeShowcases() { return {{"window", ShowTradeWindow, CloseTradeWindow}}; }

}  // namespace pilot
