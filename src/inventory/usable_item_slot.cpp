/*
 * Limits a quick-use cell to usable items and passes a press on to the held item. The controller
 * comes from the cell or, failing that, from the local character.
 */
#include "inventory/usable_item_slot.h"

#include "inventory/inventory_system_controller.h"
#include "model/items/usable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

// Null is accepted so that a swap can leave the cell empty.
bool UsableItemSlot::CanReceiveItem(const Item* candidate) const {
    return !candidate || dynamic_cast<const UsableItem*>(candidate) != nullptr;
}

void UsableItemSlot::UseFunction() {
    auto usable = std::dynamic_pointer_cast<UsableItem>(item);
    auto* controller = inventorySystemController.Get();
    if (!controller) {
        // A cell authored without its controller uses the local character's.
        Character* character = PlayerFactory::LocalCharacter();
        controller = character ? character->InventorySystemController.Get() : nullptr;
    }
    if (!usable || !controller) return;
    // The local shared pointer keeps the item alive even if its use empties the cell.
    usable->Use(*controller);
}

std::shared_ptr<const engine::Sprite> UsableItemSlot::ItemSprite() const { return item ? item->Icon() : nullptr; }

void UsableItemSlot::Describe(engine::Schema<UsableItemSlot>& schema) {
    schema.Inherit<ItemSlot>();
    schema.Optional("inventorySystemController", &UsableItemSlot::inventorySystemController);
}

}  // namespace greyfen
