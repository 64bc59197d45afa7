#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/item_slot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace greyfen {

class Item;

/// An ordered list of item cells that one listener can serve as a whole: the player's inventory, a box, a
/// body, a stash, the trade window. It adds with stacking, removes, counts by id or name, finds free cells,
/// forwards the cells' pointer and drag events as its own, and writes its contents as one record a cell.
///
/// The cells belong to their interface objects and the items to the cells; the container only decides which
/// cells form its list. A container that has never been given a list takes the cells under its own object the
/// first time it is asked, so that it works while its window is hidden.
class ItemContainer : public engine::Component {
public:
    ItemContainer() = default;
    ~ItemContainer() override;

    /// May be removed once it is empty (world containers).
    bool IsDespawnable = false;

    /// Raised after adding and removing (see each operation).
    engine::Event<> OnContainerItemsChanged;

    // The cells' gestures, forwarded with the cell concerned.
    engine::Event<BaseItemSlot*> OnPointerEnterEvent;
    engine::Event<BaseItemSlot*> OnPointerExitEvent;
    engine::Event<BaseItemSlot*> OnRightClickEvent;
    engine::Event<BaseItemSlot*> OnBeginDragEvent;
    engine::Event<BaseItemSlot*> OnEndDragEvent;
    engine::Event<BaseItemSlot*> OnDragEvent;
    engine::Event<BaseItemSlot*> OnDropEvent;

    /// The container's cells in window order (the cells still alive).
    std::vector<ItemSlot*> ItemSlots();
    /// Takes the list and forwards its cells' gestures. The cells of the previous list stop forwarding to
    /// this container, and a cell forwards each gesture once however often it is listed.
    void SetItemSlots(std::vector<ItemSlot*> slots);
    /// Leaves the container without a list, its cells no longer forwarding.
    void ClearItemSlots();

    /// Attaches the forwarders to the cells of the current list that do not forward yet.
    virtual void SubscribeSlots();
    /// Detaches the forwarders from the cells of the current list.
    void UnsubscribeSlots();
    /// Every cell on the container's object and below it, hidden ones included, in hierarchy order.
    virtual std::vector<ItemSlot*> GetInventoryAndUsableItemSlots();

    /// Whether the cells that are empty or hold the same id have room for the amount together.
    virtual bool CanAddItem(const Item& item, int amount);
    /// Adds one unit: onto the first stack with room, else into the first empty cell (quick-use cells
    /// excluded); false, changing nothing, when neither exists.
    virtual bool AddItem(std::shared_ptr<Item> item);
    /// Puts the amount into the first cell (of the found list) that is empty or can stack it whole, and lowers
    /// the source by what went onto a stack; nothing when no cell can.
    virtual void AddItems(std::shared_ptr<Item> item, int amount, BaseItemSlot* sourceSlot);
    virtual void AddItems(std::shared_ptr<Item> item, int amount);
    /// Takes one unit from the first cell that holds this very item object.
    virtual bool RemoveItem(const Item& item);
    /// Takes that many units (all it holds, at most) from the first cell that holds this very item object.
    virtual bool RemoveItems(const Item& item, int amount);
    /// Empties every cell that holds this very item object with exactly that amount; no event.
    virtual void RemoveAllSlotItems(const Item& item, int count);
    /// Takes one unit from the first cell holding an item of that id, and gives back that item object.
    virtual std::shared_ptr<Item> RemoveItem(const std::string& id);
    /// The units held of an id.
    virtual int ItemCount(const std::string& id);
    /// The units held of a name.
    int FindAllItems(const std::string& itemName);
    /// Takes count units of a name, cell by cell in order; no event.
    void DeleteAllItems(const std::string& itemName, int count);
    /// Empties every cell; items are released, not destroyed.
    void Clear();

    ItemSlot* GetFreeSlot();
    /// The first empty cell that takes the item (a cell of the worn kind takes only that kind).
    ItemSlot* GetFreeSlotFor(const Item& item);
    ItemSlot* GetFreeInventoryOrUsableItemSlot();
    /// Every empty cell of the found list; nothing (not an empty list) when none is empty.
    std::optional<std::vector<ItemSlot*>> GetAllFreeSlots();
    /// The first empty cell among the local character's inventory cells proper, whichever container it is
    /// called on; nullptr when every one holds an item.
    ItemSlot* GetFreeInventorySlot();
    /// The first of the local character's inventory cells with the added cell's item id onto which the added
    /// amount fits staying strictly below the limit; nullptr otherwise.
    ItemSlot* FindStackableSlot(const ItemSlot& added);

    /// One record a cell of the list, in order; nothing for an empty cell.
    std::vector<std::optional<SessionData::ItemData>> GetItemsData();

    /// Raises the event with the cell when it has listeners.
    static void EventHelper(BaseItemSlot* slot, engine::Event<BaseItemSlot*>& event);

    static void Describe(engine::Schema<ItemContainer>& schema);

protected:
    void OnEnable() override;

private:
    void Attach(ItemSlot& slot);
    void Detach(ItemSlot& slot);
    void ForwardPointerEnter(BaseItemSlot* slot) { EventHelper(slot, OnPointerEnterEvent); }
    void ForwardPointerExit(BaseItemSlot* slot) { EventHelper(slot, OnPointerExitEvent); }
    void ForwardRightClick(BaseItemSlot* slot) { EventHelper(slot, OnRightClickEvent); }
    void ForwardBeginDrag(BaseItemSlot* slot) { EventHelper(slot, OnBeginDragEvent); }
    void ForwardEndDrag(BaseItemSlot* slot) { EventHelper(slot, OnEndDragEvent); }
    void ForwardDrag(BaseItemSlot* slot) { EventHelper(slot, OnDragEvent); }
    void ForwardDrop(BaseItemSlot* slot) { EventHelper(slot, OnDropEvent); }

    std::vector<engine::Ref<ItemSlot>> itemSlots_;
    /// A cell that forwards to this container now, with its count of cleared delegates at the time.
    struct Subscription {
        engine::Ref<ItemSlot> cell;
        std::uint32_t cleared = 0;
    };
    /// Forgets the cells whose forwarders are gone (the cell is gone, or its delegates were cleared).
    void DropStaleSubscriptions();

    std::vector<Subscription> subscribed_;
    bool hasList_ = false;
    /// Left without a list on purpose: no cells are taken until one is given.
    bool released_ = false;
};

}  // namespace greyfen
