/*
 * Sets up the pictures of the premium shop. Opening enters the camp, overwrites the player's
 * needs, weapon skills and money with fixed values, then goes through the inventory to the shop
 * tab. The purchase card scene builds on that same opening, so both pictures show the same
 * character.
 */
#include "pilot/showcase/shop_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "model/stats/limited_stat.h"
#include "model/stats/requirement.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>

namespace pilot {
namespace {

// Throws when the stat block or its health is missing, so callers can use the result without a
// check.
greyfen::PlayerStats& Stats() {
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    if (!stats || !stats->Health()) throw std::runtime_error("the game scene has no stat block");
    return *stats;
}

void OpenShop(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::PlayerStats& stats = Stats();
    stats.Health()->SetCurrentValue(40);
    stats.thirst->SetCurrentValue(30);
    stats.pistol->SetBaseValue(12);
    stats.shotgun->SetBaseValue(16);
    stats.automatic->SetBaseValue(22);
    stats.sniperRifle->SetBaseValue(24);
    stats.melee->SetBaseValue(13);
    stats.NEuro.SetValue(2500);
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    board->OpenInventory();
    // The tab can be tapped only once the inventory has had time to open.
    pilot.Wait(0.3);
    pilot.Tap("Tabs/PremiumShop");
    pilot.Wait(1);  // the counters reach the amounts
}

void CloseShop(Pilot&) {
    if (greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance())
        board->TriggerCloseInventoryButton();
}

}  // namespace

std::vector<MenuShowcase> ShopShowcases() {
    return {
        {"window", OpenShop, CloseShop},
        {"sale_card",
         [](Pilot& pilot) {
             OpenShop(pilot);
             pilot.Tap("Automatic/Row/gantry/Buy");
             pilot.Wait(0.3);
         },
         [](Pilot& pilot) {
             // The card is answered before the inventory under it is closed.
             pilot.Tap("ItemBuyPopup/Window/Buttons/Second");
             CloseShop(pilot);
         }},
    };
}

}  // namespace pilot
