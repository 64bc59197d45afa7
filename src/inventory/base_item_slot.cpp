#include "inventory/base_item_slot.h"

#include "core/events/global_events.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {
namespace {

bool LocalInventoryLoads() {
    Character* character = PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    return controller && controller->IsLoading;
}

}  // namespace

void BaseItemSlot::SetItem(std::shared_ptr<Item> value) {
    item = std::move(value);
    OnItemSlotChanged.Raise(this);
    OnItemDataChanged.Raise(this);
    if (!item) {
        if (amount != 0) SetAmount(0);
        return;
    }
    if (ItemSlotType == ::greyfen::ItemSlotType::characterInventory && !LocalInventoryLoads())
        GlobalEvents::QuestEvents().SendOnItemFound(item->itemName);
}

void BaseItemSlot::SetAmount(int value) {
    amount = value < 0 ? 0 : value;
    if (amount <= 0 && item) SetItem(nullptr);
    OnItemDataChanged.Raise(this);
}

bool ItemSlot::CanAddStack(const Item& candidate, int amountToAdd) const {
    if (!item) return false;
    if (item->ID() != candidate.ID() || typeid(*item) != typeid(candidate)) return false;
    return item->maximumStacks >= amount + amountToAdd;
}

}  // namespace greyfen
