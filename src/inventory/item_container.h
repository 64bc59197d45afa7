#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"
#include "inventory/base_item_slot.h"

#include <memory>
#include <vector>

namespace greyfen {

class Item;

/// Slots of items: a box, a body, a stash, the character's inventory.
class ItemContainer : public engine::Component {
public:
    ItemContainer() = default;
    ~ItemContainer() override;

    /// The authored number of slots.
    int slotCount = 0;

    /// Every slot of the container, in order.
    std::vector<ItemSlot*> Slots() const;
    /// The slots that AddItems fills, in order; all slots for a plain container.
    virtual std::vector<ItemSlot*> GetInventoryAndUsableItemSlots();
    /// The first empty slot among the local character's inventory slots proper, whichever container it is
    /// called on; nullptr when every one holds an item.
    ItemSlot* GetFreeInventorySlot();
    /// Puts amount units into the first slot that is empty or can stack them, lowering sourceSlot by what
    /// went in; nothing when no slot can.
    virtual void AddItems(std::shared_ptr<Item> item, int amount, BaseItemSlot* sourceSlot);
    /// Takes one unit of this very item from the first slot that holds it.
    virtual bool RemoveItem(const Item& item);
    /// One record a slot, in slot order; nothing for an empty slot. A stack's record carries its amount.
    std::vector<std::optional<SessionData::ItemData>> GetItemsData();
    /// Whether AddItems would find a slot for the amount.
    bool CanAddItem(const Item& item, int amount);

    engine::Event<> OnContainerItemsChanged;

    static void Describe(engine::Schema<ItemContainer>& schema);

protected:
    void OnCreate() override;
    /// Makes count new slots and returns them.
    std::vector<ItemSlot*> MakeSlots(int count);

    std::vector<std::unique_ptr<ItemSlot>> slots;
};

}  // namespace greyfen
