#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"
#include "model/items/item_enums.h"

#include <cstdint>
#include <memory>

namespace engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class Item;

/// One cell of an inventory-like window: it holds one live item and an amount of it, shows the item's icon,
/// rarity colour and stack count, and turns taps and pointer movements into events. What a gesture does is
/// for the window that listens; the cell only reports it.
///
/// A cell is plain data first: its item and amount can be read and set while its window is hidden, and even
/// before its object has ever been shown (or with no object at all). Drawing follows whenever it can.
class BaseItemSlot : public engine::Component,
                     public engine::PointerClickHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler {
public:
    BaseItemSlot() = default;
    ~BaseItemSlot() override = default;

    ::greyfen::ItemSlotType ItemSlotType = ::greyfen::ItemSlotType::characterInventory;
    /// The cell belongs to the local player's own inventory (set when the inventory numbers its cells).
    bool isCharacters = false;
    /// The cell's cooldown overlay, shown and hidden by the tooltip and the cooldowns.
    engine::Ref<engine::SceneObject> CooldownEffect;
    /// The frame, tinted with the item's rarity colour.
    engine::Ref<engine::UiImage> itemContainer;
    /// The item's icon.
    engine::Ref<engine::UiImage> itemImage;
    /// The stack count.
    engine::Ref<engine::UiText> itemAmountText;

    engine::Event<BaseItemSlot*> OnPointerEnterEvent;
    engine::Event<BaseItemSlot*> OnPointerExitEvent;
    engine::Event<BaseItemSlot*> OnRightClickEvent;
    /// Raised whenever the item is set, also to the same item or to none.
    engine::Event<BaseItemSlot*> OnItemSlotChanged;
    /// Raised whenever the item or the amount is set, and by InvokeOnItemDataChanged.
    engine::Event<BaseItemSlot*> OnItemDataChanged;

    /// The cell's number in its container, 0 for the first; remote calls address a world container's cells
    /// by it.
    std::uint8_t slotId = 0;
    bool isPointerOver = false;
    engine::Color normalColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White().WithAlpha(0);

    const std::shared_ptr<Item>& GetItem() const { return item; }
    /// Stores the item (the cell owns it from now on) and raises OnItemSlotChanged, then OnItemDataChanged;
    /// none with an amount left sets the amount to 0. An item arriving in a character-inventory cell counts
    /// as found for the quests, unless the local character's items are loading. The amount is left alone:
    /// placing code sets the item first and the amount after it.
    void SetItem(std::shared_ptr<Item> value);
    int Amount() const { return amount; }
    /// Stores the amount (0 for a negative one); 0 empties the cell. Raises OnItemDataChanged.
    void SetAmount(int value);
    bool HasItem() const { return item != nullptr; }

    /// Whether amountToAdd units of the item may be stacked onto what the cell holds: same id (two spare
    /// parts: made from the same item). A plain cell sets no limit.
    virtual bool CanAddStack(const Item& candidate, int amountToAdd = 1) const;
    /// The rule of that test for two items, whatever cell holds them: whether the candidate joins a stack of
    /// the held item.
    static bool StacksOnto(const Item& held, const Item& candidate);
    /// Whether the cell may hold the item at all (nullptr: none). A plain cell takes nothing.
    virtual bool CanReceiveItem(const Item* candidate) const;

    /// Redraws the cell: icon, tints and count; a cell under the pointer then reports exit and enter again,
    /// so that an open tooltip is rebuilt for the new content.
    void CellViewUpdate();
    /// Raises OnItemDataChanged, for callers that changed the held item's data in place.
    void InvokeOnItemDataChanged();

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    static void Describe(engine::Schema<BaseItemSlot>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Writes the count text for the current amount.
    void ShowAmount();
    void SetIconTint(const engine::Color& tint);

    std::shared_ptr<Item> item;
    int amount = 0;
};

}  // namespace greyfen
