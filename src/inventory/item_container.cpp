/*
 * Keeps a list of item cells, passes their gestures on as the container's own events, and adds,
 * counts and removes items across them. The list comes from the owner's child cells, on enabling
 * or on first use, or from a caller through SetItemSlots. A separate record of subscriptions keeps
 * a cell from being attached twice when the list changes. After ClearItemSlots the list stays
 * empty until it is set again. Some searches bypass the list: they scan the children afresh or
 * look into the local character's bag.
 */
#include "inventory/item_container.h"

#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/character_inventory.h"
#include "inventory/container_records.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/usable_item_slot.h"
#include "model/items/item.h"
#include "model/items/spare_part.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <algorithm>
#include <exception>

namespace greyfen {
namespace {

// Follows the chain from local character to controller to inventory; a missing link gives nullptr,
// which the callers must test.
CharacterInventory* LocalInventory() {
    Character* character = PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterInventory.Get() : nullptr;
}

}  // namespace

ItemContainer::~ItemContainer() = default;

// Enabling also ends a release by ClearItemSlots, since SetItemSlots resets released_.
void ItemContainer::OnEnable() { SetItemSlots(GetInventoryAndUsableItemSlots()); }

// Builds the list on first use, so queries work before the container was ever enabled. The result
// is a copy without the cells that no longer exist: a handler that changes the list during a loop
// over it does not disturb that loop, and positions move up when a cell is gone.
std::vector<ItemSlot*> ItemContainer::ItemSlots() {
    if (!hasList_ && !released_) SetItemSlots(GetInventoryAndUsableItemSlots());
    std::vector<ItemSlot*> live;
    live.reserve(itemSlots_.size());
    for (const auto& ref : itemSlots_)
        if (ItemSlot* slot = ref.Get()) live.push_back(slot);
    return live;
}

void ItemContainer::SetItemSlots(std::vector<ItemSlot*> slots) {
    // The cells that leave the list stop forwarding, so that no window hears a gesture twice.
    DropStaleSubscriptions();
    // Dereferencing the cell relies on the stale entries having just been dropped: what is left in
    // subscribed_ refers to live cells.
    for (const auto& held : subscribed_)
        if (ItemSlot* slot = held.cell.Get(); std::find(slots.begin(), slots.end(), slot) == slots.end()) Detach(*slot);
    std::erase_if(subscribed_, [&](const Subscription& held) {
        return std::find(slots.begin(), slots.end(), held.cell.Get()) == slots.end();
    });
    itemSlots_.clear();
    for (ItemSlot* slot : slots)
        if (slot) itemSlots_.emplace_back(slot);
    hasList_ = true;
    released_ = false;
    // Attaches just the newcomers. Going from cells A, B to B, C detaches A above, leaves B as it
    // was and attaches C here.
    SubscribeSlots();
}

void ItemContainer::ClearItemSlots() {
    // Must come before the list is emptied, because UnsubscribeSlots finds the cells to detach by
    // walking itemSlots_.
    UnsubscribeSlots();
    itemSlots_.clear();
    hasList_ = false;
    // Without this flag the next ItemSlots call would rebuild the list and subscribe to the cells
    // again.
    released_ = true;
}

void ItemContainer::DropStaleSubscriptions() {
    std::erase_if(subscribed_, [this](const Subscription& held) {
        ItemSlot* slot = held.cell.Get();
        if (!slot) return true;
        // The value stored at attaching is compared with the cell's present one; equal values mean
        // its delegates were not cleared since, so the subscription still stands.
        if (slot->DelegatesCleared() == held.cleared) return false;
        // The drag and drop forwarders went with the cell's delegates; the pointer ones go now, so that the
        // next subscription attaches each of the seven once.
        Detach(*slot);
        return true;
    });
}

void ItemContainer::SubscribeSlots() {
    DropStaleSubscriptions();
    for (const auto& ref : itemSlots_) {
        ItemSlot* slot = ref.Get();
        // The test runs against subscribed_ as it grows, so a cell listed twice is still attached
        // once.
        if (!slot || std::any_of(subscribed_.begin(), subscribed_.end(),
                                 [slot](const Subscription& held) { return held.cell.Get() == slot; }))
            continue;
        Attach(*slot);
        subscribed_.push_back({slot, slot->DelegatesCleared()});
    }
}

void ItemContainer::UnsubscribeSlots() {
    DropStaleSubscriptions();
    for (const auto& ref : itemSlots_) {
        ItemSlot* slot = ref.Get();
        if (!slot) continue;
        const auto held = std::find_if(subscribed_.begin(), subscribed_.end(),
                                       [slot](const Subscription& entry) { return entry.cell.Get() == slot; });
        if (held == subscribed_.end()) continue;
        Detach(*slot);
        subscribed_.erase(held);
    }
}

// Attach and Detach must name the same seven pairs of event and handler: one added here alone
// would outlive the subscription.
void ItemContainer::Attach(ItemSlot& slot) {
    slot.OnPointerEnterEvent.Add(this, &ItemContainer::ForwardPointerEnter);
    slot.OnPointerExitEvent.Add(this, &ItemContainer::ForwardPointerExit);
    slot.OnRightClickEvent.Add(this, &ItemContainer::ForwardRightClick);
    slot.OnBeginDragEvent.Add(this, &ItemContainer::ForwardBeginDrag);
    slot.OnEndDragEvent.Add(this, &ItemContainer::ForwardEndDrag);
    slot.OnDragEvent.Add(this, &ItemContainer::ForwardDrag);
    slot.OnDropEvent.Add(this, &ItemContainer::ForwardDrop);
}

void ItemContainer::Detach(ItemSlot& slot) {
    slot.OnPointerEnterEvent.Remove(this, &ItemContainer::ForwardPointerEnter);
    slot.OnPointerExitEvent.Remove(this, &ItemContainer::ForwardPointerExit);
    slot.OnRightClickEvent.Remove(this, &ItemContainer::ForwardRightClick);
    slot.OnBeginDragEvent.Remove(this, &ItemContainer::ForwardBeginDrag);
    slot.OnEndDragEvent.Remove(this, &ItemContainer::ForwardEndDrag);
    slot.OnDragEvent.Remove(this, &ItemContainer::ForwardDrag);
    slot.OnDropEvent.Remove(this, &ItemContainer::ForwardDrop);
}

void ItemContainer::EventHelper(BaseItemSlot* slot, engine::Event<BaseItemSlot*>& event) { event.Raise(slot); }

std::vector<ItemSlot*> ItemContainer::GetInventoryAndUsableItemSlots() {
    // During destruction, or when the search throws, the answer is an empty list, so callers treat
    // the container as one without cells.
    if (Destroying()) return {};
    try {
        return Owner().GetComponentsInChildren<ItemSlot>(true);
    } catch (const std::exception& error) {
        engine::Log::Warning("GetInventoryAndUsableItemSlots failed: {}", error.what());
        return {};
    }
}

// Sums the room over all listed cells, so the amount may be spread over several. With a limit of
// 10, a stack of 7 and an empty cell give 3 + 10 = 13.
bool ItemContainer::CanAddItem(const Item& item, int amount) {
    int room = 0;
    for (ItemSlot* slot : ItemSlots()) {
        if (!slot->HasItem())
            room += item.maximumStacks;
        else if (slot->GetItem()->ID() == item.ID())
            room += item.maximumStacks - slot->Amount();
    }
    return room >= amount;
}

// Adds one unit in two passes: first a stack that can take it, then an empty cell that accepts the
// item. Both passes leave out the UsableItemSlot cells. False means nothing changed.
bool ItemContainer::AddItem(std::shared_ptr<Item> item) {
    if (!item) return false;
    const std::vector<ItemSlot*> slots = ItemSlots();
    const auto* part = dynamic_cast<const SparePart*>(item.get());
    ItemSlot* target = nullptr;
    for (ItemSlot* slot : slots) {
        if (dynamic_cast<UsableItemSlot*>(slot) || !slot->CanAddStack(*item, 1)) continue;
        // A part does not join the stack of the very item it was made from.
        if (part && !part->used.empty() && part->used.front() == slot->GetItem()->itemName) continue;
        target = slot;
        break;
    }
    if (!target)
        for (ItemSlot* slot : slots)
            if (!dynamic_cast<UsableItemSlot*>(slot) && !slot->HasItem() && slot->CanReceiveItem(item.get())) {
                target = slot;
                break;
            }
    if (!target) return false;
    // Read before SetItem puts the new object into the cell, so that the old count carries over: a
    // stack of 4 ends at 5.
    const int before = target->Amount();
    target->SetItem(std::move(item));
    target->SetAmount(before + 1);
    OnContainerItemsChanged.Raise();
    return true;
}

// Ends at the first cell that is empty or can take the stack, in child order, so an empty cell
// ahead of a matching stack wins. When no cell qualifies, nothing changes.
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
            // A stack dropped back onto its own cell stays as it is.
            if (slot == sourceSlot) return;
            // Limits the move to the room left, and the source gives up just what was moved. If a
            // cell with 8 of 10 accepts an amount of 5, 2 move: the target reaches 10 and a source
            // of 5 keeps 3.
            const int moved = std::min(amount, slot->GetItem()->maximumStacks - slot->Amount());
            slot->SetAmount(slot->Amount() + moved);
            if (sourceSlot) sourceSlot->SetAmount(sourceSlot->Amount() - moved);
            OnContainerItemsChanged.Raise();
            return;
        }
    }
}

void ItemContainer::AddItems(std::shared_ptr<Item> item, int amount) { AddItems(std::move(item), amount, nullptr); }

bool ItemContainer::RemoveItem(const Item& item) { return RemoveItems(item, 1); }

// Matches the very object, not its ID, so an equal item in another cell is left alone. The whole
// amount comes from the first cell that holds the object.
bool ItemContainer::RemoveItems(const Item& item, int amount) {
    for (ItemSlot* slot : ItemSlots()) {
        if (slot->GetItem().get() != &item) continue;
        slot->SetAmount(slot->Amount() - amount);
        OnContainerItemsChanged.Raise();
        return true;
    }
    return false;
}

// Both the object and the exact count must match: a cell holding 5 stays untouched when 3 is
// given.
void ItemContainer::RemoveAllSlotItems(const Item& item, int count) {
    for (ItemSlot* slot : ItemSlots())
        if (slot->GetItem().get() == &item && slot->Amount() == count) {
            slot->SetItem(nullptr);
            slot->SetAmount(0);
        }
}

std::shared_ptr<Item> ItemContainer::RemoveItem(const std::string& id) {
    for (ItemSlot* slot : ItemSlots()) {
        if (!slot->HasItem() || slot->GetItem()->ID() != id) continue;
        // Holding a share of the item first keeps it alive for the caller, even if the cell lets
        // go of it when its count drops.
        std::shared_ptr<Item> taken = slot->GetItem();
        slot->SetAmount(slot->Amount() - 1);
        OnContainerItemsChanged.Raise();
        return taken;
    }
    return nullptr;
}

// Counts units rather than cells, by ID; FindAllItems does the same by itemName.
int ItemContainer::ItemCount(const std::string& id) {
    int count = 0;
    for (ItemSlot* slot : ItemSlots())
        if (slot->HasItem() && slot->GetItem()->ID() == id) count += slot->Amount();
    return count;
}

int ItemContainer::FindAllItems(const std::string& itemName) {
    int count = 0;
    for (ItemSlot* slot : ItemSlots())
        if (slot->HasItem() && slot->GetItem()->itemName == itemName) count += slot->Amount();
    return count;
}

// Takes units cell by cell until the count is used up. Removing 5 from stacks of 3 and 4 empties
// the first and leaves 2 in the second. If fewer exist, all of them go and the caller is not told.
void ItemContainer::DeleteAllItems(const std::string& itemName, int count) {
    for (ItemSlot* slot : ItemSlots()) {
        if (count < 1) return;
        if (!slot->HasItem() || slot->GetItem()->itemName != itemName) continue;
        if (slot->Amount() <= count) {
            count -= slot->Amount();
            slot->SetAmount(0);
        } else {
            slot->SetAmount(slot->Amount() - count);
            return;
        }
    }
}

void ItemContainer::Clear() {
    // An empty list is built anew from the children, so clearing also works after ClearItemSlots,
    // and the container then forwards gestures again.
    if (ItemSlots().empty()) SetItemSlots(GetInventoryAndUsableItemSlots());
    for (ItemSlot* slot : ItemSlots()) {
        slot->SetItem(nullptr);
        slot->SetAmount(0);
        // Raised once per cell, so listeners run while later cells may still hold items.
        OnContainerItemsChanged.Raise();
    }
}

ItemSlot* ItemContainer::GetFreeSlot() {
    for (ItemSlot* slot : ItemSlots())
        if (!slot->HasItem()) return slot;
    return nullptr;
}

// Stricter than GetFreeSlot: the empty cell must also accept this item.
ItemSlot* ItemContainer::GetFreeSlotFor(const Item& item) {
    for (ItemSlot* slot : ItemSlots())
        if (!slot->HasItem() && slot->CanReceiveItem(&item)) return slot;
    return nullptr;
}

// Scans the children directly, so it neither depends on the list nor subscribes to anything.
ItemSlot* ItemContainer::GetFreeInventoryOrUsableItemSlot() {
    for (ItemSlot* slot : GetInventoryAndUsableItemSlots())
        if (!slot->HasItem()) return slot;
    return nullptr;
}

// A returned vector has at least one cell; having none is reported as nullopt instead.
std::optional<std::vector<ItemSlot*>> ItemContainer::GetAllFreeSlots() {
    std::vector<ItemSlot*> free;
    for (ItemSlot* slot : GetInventoryAndUsableItemSlots())
        if (!slot->HasItem()) free.push_back(slot);
    if (free.empty()) return std::nullopt;
    return free;
}

// Looks in the local character's bag, not in this container's own cells; nullptr also when there
// is no local inventory.
ItemSlot* ItemContainer::GetFreeInventorySlot() {
    CharacterInventory* inventory = LocalInventory();
    if (!inventory) return nullptr;
    for (ItemSlot* slot : inventory->GetOnlyInventoryItemSlots())
        if (!slot->HasItem()) return slot;
    return nullptr;
}

// Searches the local character's bag for a stack of the same ID with room for the whole added
// count. With a limit of 10 and 6 held, an added 3 qualifies, as 3 < 4.
ItemSlot* ItemContainer::FindStackableSlot(const ItemSlot& added) {
    CharacterInventory* inventory = LocalInventory();
    const auto& item = added.GetItem();
    if (!inventory || !item) return nullptr;
    for (ItemSlot* slot : inventory->GetOnlyInventoryItemSlots())
        if (slot->HasItem() && slot->GetItem()->ID() == item->ID() &&
            added.Amount() < item->maximumStacks - slot->Amount())
            return slot;
    return nullptr;
}

std::vector<std::optional<SessionData::ItemData>> ItemContainer::GetItemsData() {
    std::vector<std::optional<SessionData::ItemData>> records;
    for (ItemSlot* slot : ItemSlots()) {
        if (!slot->HasItem()) {
            // An empty cell still gets an entry, so that record i belongs to cell i of the list.
            records.emplace_back();
            continue;
        }
        records.emplace_back(ContainerRecordOf(*slot->GetItem(), slot->Amount()));
    }
    return records;
}

void ItemContainer::Describe(engine::Schema<ItemContainer>& schema) {
    schema.Optional("IsDespawnable", &ItemContainer::IsDespawnable);
}

}  // namespace greyfen
