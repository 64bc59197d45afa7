#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class SceneObject;
class Slider;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class Item;
class ItemSlot;
class TradePanel;
class TradePanelController;

/// The amount dialog: how many units of a stack to move. In split mode (the tooltip's split button) the
/// chosen units go into a free cell of the same grid; in trade mode (a stack dragged onto a trade cell) they go
/// into that cell, and a price line shows what they cost or earn. Items move only on confirm or "all".
class ItemSeparationMenu final : public engine::Component {
public:
    /// The cell whose stack is divided.
    engine::Ref<BaseItemSlot> currentSlot;
    /// The trade cell that receives the units; none in split mode.
    engine::Ref<BaseItemSlot> dropItemSlot;
    /// The cell that receives the units in split mode.
    engine::Ref<ItemSlot> freeSlot;
    engine::Ref<engine::Slider> slider;
    /// The chosen amount.
    engine::Ref<engine::UiText> count;
    /// The title naming the item.
    engine::Ref<engine::UiText> text;
    engine::Ref<TradePanelController> tradeController;
    /// The price line of trade mode.
    engine::Ref<engine::UiText> totalPriceText;
    engine::Ref<TradePanel> tradePanel;
    /// The part that shows and hides; the dialog's own object stays shown, so that it is reachable from the
    /// start.
    engine::Ref<engine::SceneObject> panel;
    /// The "all" button: shown in trade mode only, where it acts.
    engine::Ref<engine::SceneObject> allButton;

    /// The dialog of the scene, or nullptr.
    static ItemSeparationMenu* Instance() { return instance_.Get(); }
    /// Hides the dialog; nothing moves.
    void Hide();
    bool IsShown() const;

    /// Split mode: 1 to amount - 1 of the current cell's stack, into the free cell (kept from before when none
    /// is given).
    void ShowMenu(BaseItemSlot* current, ItemSlot* free);
    /// Trade mode, only onto a trade cell: the whole stack offered, with its price.
    void ShowMenuTrade(BaseItemSlot* drag, BaseItemSlot* drop);
    /// Writes the price of that many units of the current item into the price line.
    void SetTotalPriceText(float value);
    /// Confirm: moves the chosen units and hides the dialog.
    void OnClick_DropItem();
    /// "All" (trade mode): the whole stack onto the trade cell, as far as it takes it.
    void OnClick_DropAllItems();
    /// The split move: the free cell gets the units (a copy of the item of its own when it was empty).
    void AddStacks(ItemSlot* free, int amount, const std::shared_ptr<Item>& item);
    /// The trade move: as many of the units as the trade cell takes.
    void AddStacksTrade(BaseItemSlot* drop, int amount);

    /// The slider's value truncated: the amount every action uses.
    int ChosenAmount() const;

    static void Describe(engine::Schema<ItemSeparationMenu>& schema);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSliderChanged(float value);
    void WriteTitle(const Item& item);
    bool InTradeMode() const;
    void ShowPriceLine(bool shown);
    void Show();
    /// Clears the targets: no later confirm reaches a cell of an earlier showing.
    void Forget();

    static inline engine::Ref<ItemSeparationMenu> instance_;
};

}  // namespace greyfen
