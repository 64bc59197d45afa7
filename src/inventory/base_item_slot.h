#pragma once

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "model/items/item_enums.h"

#include <memory>

namespace greyfen {

class Item;

/// A place that holds one item and an amount of it: a cell of the inventory, of a container, of the
/// equipment or of a panel.
class BaseItemSlot : public engine::Object {
public:
    BaseItemSlot() = default;
    ~BaseItemSlot() override = default;

    ::greyfen::ItemSlotType ItemSlotType = ::greyfen::ItemSlotType::characterInventory;

    const std::shared_ptr<Item>& GetItem() const { return item; }
    /// Stores the item and raises OnItemSlotChanged and OnItemDataChanged; nothing sets the amount to 0.
    /// A character-inventory slot tells the quest hub that the item was found, unless the inventory loads.
    void SetItem(std::shared_ptr<Item> value);
    int Amount() const { return amount; }
    /// Stores the amount (0 for a negative one); at 0 the slot empties. Raises OnItemDataChanged.
    void SetAmount(int value);
    bool HasItem() const { return item != nullptr; }

    engine::Event<BaseItemSlot*> OnItemSlotChanged;
    engine::Event<BaseItemSlot*> OnItemDataChanged;

protected:
    std::shared_ptr<Item> item;
    int amount = 0;
};

/// A slot of an item container.
class ItemSlot : public BaseItemSlot {
public:
    /// Its number in the container's list.
    int slotId = 0;
    /// One of the character's own slots.
    bool isCharacters = false;

    /// Holds an item of the same kind with room for amount more units.
    bool CanAddStack(const Item& candidate, int amountToAdd = 1) const;
};

/// A slot of the worn equipment.
class EquipmentSlot : public BaseItemSlot {
public:
    ::greyfen::EquipmentType equipmentType = ::greyfen::EquipmentType::Helmet;
    /// The renderer index of the slot within its kind on the doll; -1 for every renderer.
    int id = -1;

    EquipmentSlot* Slot() { return this; }
};

}  // namespace greyfen
