#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"
#include "inventory/item_slot.h"

#include <memory>
#include <string_view>

namespace engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class Item;
class WearableItem;

/// The repairer's window: one cell for a worn-down wearable item, its rarity, condition and price, and a button
/// that pays rubles and restores it to full durability at once. The charge is the price scaled by a ratio that
/// the player's craft skill lowers; the price follows the item's buy price, its missing durability and a
/// coefficient of its rarity (the repairer's own, not the workbench's).
///
/// What the bag has no room for stays in the cell, with the no-free-space popup: a paid-for item stays
/// repaired.
class RepairPanel : public ItemContainer {
public:
    static void Describe(engine::Schema<RepairPanel>& schema);

    static RepairPanel* singleton();

    engine::Ref<ItemSlot> repairSlot;
    engine::Ref<engine::SceneObject> repairButton;
    engine::Ref<engine::UiText> repairButtonText;
    engine::Ref<engine::UiText> description;
    /// The base price of the item in the cell, recomputed every 0.2 s.
    int repairPrice = 0;
    /// The multiplier of the charge, recomputed when the panel opens.
    float price_ratio = 1;
    /// The base of price_ratio.
    float coef = 1;
    /// Repairs cost nothing.
    bool free = false;
    /// The icon that follows the finger while the cell's item is dragged.
    engine::Ref<engine::UiImage> draggableItem;
    engine::Ref<engine::UiText> bruble;
    engine::Ref<engine::UiText> neuro;

    /// The seconds between two price passes.
    static constexpr float kPricePeriod = 0.2F;

    /// The repair button: pays the charge, worked out now, and restores the item.
    void RepairItem();
    /// Gives the cell's item back to the bag; false when it found no room and stays.
    bool TakeItem();
    /// The same with the sound "Error".
    bool ReturnItem();

    // --- Cell gestures --------------------------------------------------------------------------------------
    void TryDrop(BaseItemSlot* target);
    void BeginDrag(BaseItemSlot* slot);
    void Drag(BaseItemSlot* slot);
    void EndDrag(BaseItemSlot* slot);
    /// A right click: nothing.
    void ShowTooltip(BaseItemSlot* slot);

    /// One pass of the price: the description, the button and its caption.
    void UpdatePrice();
    /// The charge for the current price: 0 when free, else the ratio times the price, at least 1.
    int Charge() const;
    /// The base price of an item: its buy price times its missing durability times its rarity's coefficient.
    static int PriceOf(const WearableItem& item);
    /// The repairer's coefficient by the rarity's name.
    static float GetRarityCoef(std::string_view rarity);
    /// Kinds that the repairer never takes.
    static bool IsRefused(const Item& item);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeItemButton() { TakeItem(); }
    engine::Routine PriceRoutine();
    void RefreshMoney();
    void Listen(bool on);
    /// Moves the cell's item itself into the bag; with `tell`, the popup shows once for each item that stays.
    bool GiveBack(bool tell);

    bool listening_ = false;
    /// The item that last found no room: the popup is not repeated for it on every pass.
    std::weak_ptr<Item> stuck_;
};

}  // namespace greyfen
