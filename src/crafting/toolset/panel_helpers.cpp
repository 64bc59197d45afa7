/*
 * Reaches the local character's bag for the toolset windows and moves whole stacks into it; each
 * link from character to controller to bag may be missing, and the lookups then give null instead
 * of failing.
 */
#include "crafting/toolset/panel_helpers.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

InventorySystemController* LocalInventoryController() {
    Character* character = PlayerFactory::LocalCharacter();
    return character ? character->InventorySystemController.Get() : nullptr;
}

CharacterInventory* LocalBag() {
    InventorySystemController* controller = LocalInventoryController();
    return controller ? controller->characterInventory.Get() : nullptr;
}

void ShowNoFreeSpace() {
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("JEvents.NoFreeSpace"), L::Localize("JEvents.NoFreeSpaceDesc"));
}

bool PutIntoBag(std::shared_ptr<Item> item, int amount, bool tell) {
    CharacterInventory* bag = LocalBag();
    // Nothing to put counts as success, even without a bag, so a caller may go on to clear its
    // cell.
    if (!item || amount < 1) return true;
    if (bag && bag->AddItem(std::move(item), amount)) return true;
    if (tell) ShowNoFreeSpace();
    return false;
}

bool GiveBackToBag(BaseItemSlot& cell, bool tell) {
    if (!cell.HasItem()) return true;
    if (!PutIntoBag(cell.GetItem(), cell.Amount(), tell)) return false;
    // Cleared only after the bag has taken the stack, so a refusal leaves the cell as it was.
    cell.SetItem(nullptr);
    cell.SetAmount(0);
    return true;
}

}  // namespace greyfen
