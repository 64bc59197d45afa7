#pragma once

#include "inventory/item_slot.h"

namespace greyfen {

class WearableItem;

/// A cell of the character's equipment: it takes only wearables of its own kind.
class EquipmentSlot : public ItemSlot, public IClickableSlot {
public:
    EquipmentSlot() = default;
    ~EquipmentSlot() override = default;

    /// Equipping an item here applies its modifiers to the player.
    bool autoModify = true;
    ::greyfen::EquipmentType equipmentType = ::greyfen::EquipmentType::Helmet;
    /// The body part that the cell dresses: -1 for a kind with one cell, 0 and 1 for the two weapons of a kind.
    int id = -1;

    /// None, or a wearable of the cell's kind.
    bool CanReceiveItem(const Item* candidate) const override;

    /// Applies the item's modifiers when autoModify is set; nothing otherwise.
    void Equip(WearableItem& wearable);
    /// Passes a durability change to the held wearable; an empty cell or a weapon is left alone.
    void UpdateItemDurability(float value);
    /// The cell is open in its window: a closed cell (an artifact cell that the class does not have) keeps its
    /// item stored, but the item is not worn.
    bool IsOpen() const;

    /// Nothing: worn items are not used from the quick panel.
    void UseFunction() override {}
    ItemSlot* Slot() override { return this; }
    std::shared_ptr<const engine::Sprite> ItemSprite() const override;

    static void Describe(engine::Schema<EquipmentSlot>& schema);
};

}  // namespace greyfen
