#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class ItemSeparationMenu;
class ItemToolTip;
class TradePanel;

/// The drag controller of the trade window: it keeps the mode of the pending deal, a purchase or a sale,
/// never both, and moves goods between the trader's goods, the deal area and the player's items. Goods go back
/// only to the area they came from.
class TradePanelController final : public engine::Component {
public:
    /// The pending deal is a purchase from the trader.
    bool IsBuying = false;
    /// The pending deal is a sale to the trader.
    bool IsSelling = false;

    /// The icon that follows the pointer during a drag.
    engine::Ref<engine::UiImage> draggableItem;
    engine::Ref<ItemToolTip> toolTip;
    engine::Ref<TradePanel> dropTradePanelContainer;
    engine::Ref<ItemSeparationMenu> itemSeparationMenu;
    /// Tooltip controls that the trade window hides (the tooltip's own when none is named).
    engine::Ref<engine::SceneObject> tooltipDropButton;
    engine::Ref<engine::SceneObject> tooltipUnloadButton;
    engine::Ref<engine::SceneObject> tooltipSeparateButton;
    engine::Ref<engine::SceneObject> tooltipBinButton;

    /// Listens to the gestures of the window's cells.
    void Init();

    void BeginDrag(BaseItemSlot* slot);
    void Drag(BaseItemSlot* slot);
    void EndDrag(BaseItemSlot* slot);
    /// A drop onto a cell of the window, with the cell being dragged as the source.
    void TryDrop(BaseItemSlot* drop);
    /// The move rules between the three areas.
    void Drop(BaseItemSlot* drop);
    /// Moves as many dragged units onto the drop cell's stack as it has room for.
    void AddStacks(BaseItemSlot* drop);
    void SwapItems(BaseItemSlot* drop);
    void ShowTooltip(BaseItemSlot* slot);

    static void Describe(engine::Schema<TradePanelController>& schema);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TradePanel* Window();
    BaseItemSlot* Dragged() const;
    /// Stacks onto the target when it can, else swaps when both sides accept the other's item.
    void StackOrSwap(BaseItemSlot* drop);
    /// A stack of several units opens the amount dialog, a single unit moves at once.
    /// Offers the dragged cell to the deal area: a stack through the amount dialog; true while that dialog asks.
    bool OfferToTradeArea(BaseItemSlot* drop);
    void Unsubscribe();

    engine::Ref<TradePanel> listened_;
};

}  // namespace greyfen
