#include "inventory/item_container.h"

#include "core/saves/item_data_getter.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <algorithm>

namespace greyfen {

ItemContainer::~ItemContainer() = default;

void ItemContainer::OnCreate() {
    if (slots.empty()) MakeSlots(slotCount);
}

std::vector<ItemSlot*> ItemContainer::MakeSlots(int count) {
    std::vector<ItemSlot*> made;
    for (int i = 0; i < count; ++i) {
        auto& slot = slots.emplace_back(std::make_unique<ItemSlot>());
        slot->slotId = static_cast<int>(slots.size()) - 1;
        made.push_back(slot.get());
    }
    return made;
}

std::vector<ItemSlot*> ItemContainer::Slots() const {
    std::vector<ItemSlot*> all;
    all.reserve(slots.size());
    for (const auto& slot : slots) all.push_back(slot.get());
    return all;
}

std::vector<ItemSlot*> ItemContainer::GetInventoryAndUsableItemSlots() { return Slots(); }

ItemSlot* ItemContainer::GetFreeInventorySlot() {
    Character* character = PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    CharacterInventory* inventory = controller ? controller->characterInventory.Get() : nullptr;
    if (!inventory) return nullptr;
    for (ItemSlot* slot : inventory->GetOnlyInventoryItemSlots())
        if (!slot->HasItem()) return slot;
    return nullptr;
}

void ItemContainer::AddItems(std::shared_ptr<Item> item, int amount, BaseItemSlot* sourceSlot) {
    if (!item) return;
    for (ItemSlot* slot : GetInventoryAndUsableItemSlots()) {
        if (!slot->HasItem()) {
            slot->SetItem(std::move(item));
            slot->SetAmount(amount);
            OnContainerItemsChanged.Raise();
            return;
        }
        if (slot->CanAddStack(*item, amount)) {
            const int room = slot->GetItem()->maximumStacks - slot->Amount();
            const int moved = std::min(room, amount);
            slot->SetAmount(slot->Amount() + moved);
            if (sourceSlot && sourceSlot != slot) sourceSlot->SetAmount(sourceSlot->Amount() - moved);
            OnContainerItemsChanged.Raise();
            return;
        }
    }
}

std::vector<std::optional<SessionData::ItemData>> ItemContainer::GetItemsData() {
    std::vector<std::optional<SessionData::ItemData>> records;
    for (const auto& slot : slots) {
        if (!slot->HasItem()) {
            records.emplace_back();
            continue;
        }
        SessionData::ItemData record = ItemDataGetter::GetItemData(*slot->GetItem());
        record.count = slot->Amount();
        records.emplace_back(std::move(record));
    }
    return records;
}

bool ItemContainer::CanAddItem(const Item& item, int amount) {
    for (ItemSlot* slot : GetInventoryAndUsableItemSlots())
        if (!slot->HasItem() || slot->CanAddStack(item, amount)) return true;
    return false;
}

bool ItemContainer::RemoveItem(const Item& item) {
    for (const auto& slot : slots) {
        if (slot->GetItem().get() != &item) continue;
        slot->SetAmount(slot->Amount() - 1);
        OnContainerItemsChanged.Raise();
        return true;
    }
    return false;
}

void ItemContainer::Describe(engine::Schema<ItemContainer>& schema) {
    schema.Optional("slotCount", &ItemContainer::slotCount);
}

}  // namespace greyfen
