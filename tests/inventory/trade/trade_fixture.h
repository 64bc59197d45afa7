/*
 * Builds the two sides of a trade for tests: a trade window wired to a bag controller, and a
 * trader with a faction. Both are created as objects of the given scene and returned by reference,
 * so they must not be used after the scene is gone. A test then passes the trader to the window's
 * ShowTradeWindow.
 */
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "npc/npc.h"
#include "quests/fractions/fraction.h"

#include <memory>
#include <string>

namespace testing_support {

/// A shown trade window with its drag controller: that many trader cells, deal cells and player cells, beside
/// the bag of that controller.
inline greyfen::TradePanel& MakeTradeWindow(engine::Scene& scene, int npcCells, int dealCells, int playerCells,
                                            greyfen::InventorySystemController* controller) {
    auto& root = scene.CreateObject("Trade");
    // Kept inactive until the three areas and both controllers are assigned, so that activation
    // finds a complete window.
    root.SetActive(false);
    auto area = [&](const char* name, int count) {
        auto& parent = root.CreateChild(name);
        for (int i = 0; i < count; ++i)
            parent.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
        return &parent;
    };
    auto& window = root.AddComponent<greyfen::TradePanel>();
    window.npcSlotsParent = area("Npc", npcCells);
    window.tradeSlotsParent = area("Deal", dealCells);
    window.playerSlotParent = area("Mine", playerCells);
    window.tradePanelController = &root.AddComponent<greyfen::TradePanelController>();
    window.isc = controller;
    root.SetActive(true);
    return window;
}

/// A trader of the faction "Loners".
inline greyfen::NPC& MakeTrader(engine::Scene& scene) {
    auto& trader = scene.CreateObject("Trader").AddComponent<greyfen::NPC>();
    auto faction = std::make_shared<greyfen::Fraction>();
    // Tests set the player's standing under this same name; with another name the two would not
    // meet.
    faction->fractionName = "Loners";
    trader.SetFraction(faction);
    return trader;
}

}  // namespace testing_support
