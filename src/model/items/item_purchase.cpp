/*
 * Buys an item for the local player: the two entry points work out a price, and BuyAtPrice checks
 * the balance, looks for a free slot, charges, adds the item and saves.
 */
#include "model/items/item.h"

#include "core/log/game_log.h"
#include "core/popups/messenger.h"
#include "core/popups/new_level_message.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

namespace greyfen {
namespace {

/// The info popup of the serving messenger, when there is one.
void ShowInfo(const std::string& title, const std::string& text) {
    if (Messenger* messenger = Messenger::Instance()) messenger->ShowInfoMessage(title, text);
}

}  // namespace

void Item::BuyItemForEuro() { BuyAtPrice(EuroPrice()); }

void Item::BuyItemForEuroSale(float sale) { BuyAtPrice(EuroSalePrice(sale)); }

void Item::BuyAtPrice(int price) {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // A balance equal to the price is enough: 50 against a price of 50 leaves 0.
    if (stats->NEuro.Value() >= static_cast<float>(price)) {
        Character* character = PlayerFactory::LocalCharacter();
        // Each link of this chain may be null and then passes null on, so a missing character ends
        // in the same branch as a full inventory. The slot is found before the charge, so nothing
        // is paid without one.
        auto* controller = character ? character->InventorySystemController.Get() : nullptr;
        CharacterInventory* inventory = controller ? controller->characterInventory.Get() : nullptr;
        ItemSlot* slot = inventory ? inventory->GetFreeInventorySlot() : nullptr;
        if (slot) {
            SoundManager::PlaySound("Coins");
            stats->NEuro.SetValue(stats->NEuro.Value() - static_cast<float>(price));
            // The inventory gets a copy, not this item itself, and the price is charged once for
            // the whole stack.
            inventory->AddItems(GetCopy(), maximumStacks, slot);
            // The bought stack reaches the file in the same step as the charge, so a kill loses neither.
            controller->SaveItems();
        } else {
            SoundManager::PlaySound("Sorry");
            GameLog::RegNewLog("<color=red> " + L::Localize("DescWords.NoFreeSpace"));
        }
    } else {
        ShowInfo(L::Localize("JEvents.Insufficient"),
                 L::Localize("JEvents.InsufficientDesc") + "\n" + L::Localize(NameKey()) + ".");
    }
    // Also runs when nothing was bought.
    stats->SaveAllData();
}

}  // namespace greyfen
