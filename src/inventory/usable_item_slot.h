#pragma once

#include "inventory/item_slot.h"

namespace greyfen {

class InventorySystemController;

/// A quick-use cell: it takes only usable items and uses its item when the quick panel presses it.
class UsableItemSlot : public ItemSlot, public IClickableSlot {
public:
    UsableItemSlot() = default;
    ~UsableItemSlot() override = default;

    /// The controller that uses the item; without one, the local character's.
    engine::Ref<InventorySystemController> inventorySystemController;

    /// None, or a usable item.
    bool CanReceiveItem(const Item* candidate) const override;

    /// Uses the held item with the cell's controller; the use itself takes the unit away.
    void UseFunction() override;
    ItemSlot* Slot() override { return this; }
    std::shared_ptr<const engine::Sprite> ItemSprite() const override;

    static void Describe(engine::Schema<UsableItemSlot>& schema);
};

}  // namespace greyfen
