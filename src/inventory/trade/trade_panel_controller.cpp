/*
 * Turns the gestures on the trade window's cells into item moves between the trader's goods, the
 * deal area and the player's cells. Init subscribes the handlers to the window, and OnDestroy
 * takes them off again. A drop passes from TryDrop to Drop, which picks the rule for the two areas
 * and then stacks, swaps or opens the amount dialog. Handlers receive only the target cell; the
 * source is read from DragAndDropManager, so a move works only while a drag is current. IsBuying
 * and IsSelling decide which moves are open.
 */
#include "inventory/trade/trade_panel_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/base_item_slot.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/item_slot.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "inventory/trade/trade_panel.h"
#include "model/items/item.h"

#include <algorithm>

namespace greyfen {

namespace {

// An empty reference is skipped, so a button that is not there needs no check by the caller.
void Hide(const engine::Ref<engine::SceneObject>& control) {
    if (engine::SceneObject* shown = control.Get()) shown->SetActive(false);
}

}  // namespace

void TradePanelController::OnCreate() { Init(); }

void TradePanelController::OnDestroy() { Unsubscribe(); }

// The lookup on the owner runs only while the reference is empty, and its result is kept. The
// result can still be null, so callers check it.
TradePanel* TradePanelController::Window() {
    if (!dropTradePanelContainer) dropTradePanelContainer = Owner().GetComponent<TradePanel>();
    return dropTradePanelContainer.Get();
}

// May be called again: the same window returns early, which prevents double subscription, and a
// different window first loses the old handlers. Without a window nothing is recorded, so a later
// call can still succeed.
void TradePanelController::Init() {
    TradePanel* window = Window();
    if (!window || listened_.Get() == window) return;
    Unsubscribe();
    window->OnRightClickEvent.Add(this, &TradePanelController::ShowTooltip);
    window->OnBeginDragEvent.Add(this, &TradePanelController::BeginDrag);
    window->OnEndDragEvent.Add(this, &TradePanelController::EndDrag);
    window->OnDragEvent.Add(this, &TradePanelController::Drag);
    window->OnDropEvent.Add(this, &TradePanelController::TryDrop);
    listened_ = window;
}

// Works on listened_ rather than Window(), because the handlers must come off the window they were
// added to, even if dropTradePanelContainer now names another. This list has to mirror the one in
// Init.
void TradePanelController::Unsubscribe() {
    TradePanel* window = listened_.Get();
    if (!window) return;
    window->OnRightClickEvent.Remove(this, &TradePanelController::ShowTooltip);
    window->OnBeginDragEvent.Remove(this, &TradePanelController::BeginDrag);
    window->OnEndDragEvent.Remove(this, &TradePanelController::EndDrag);
    window->OnDragEvent.Remove(this, &TradePanelController::Drag);
    window->OnDropEvent.Remove(this, &TradePanelController::TryDrop);
    listened_.Reset();
}

BaseItemSlot* TradePanelController::Dragged() const {
    const DragAndDropManager* manager = DragAndDropManager::Instance();
    return manager ? manager->CurrentDraggableItemSlot() : nullptr;
}

// --- Dragging ---------------------------------------------------------------------------------------------------

void TradePanelController::BeginDrag(BaseItemSlot* slot) { DragAndDropManager::BeginDrag(slot, draggableItem.Get()); }

void TradePanelController::Drag(BaseItemSlot* slot) { DragAndDropManager::PlaceIcon(slot, draggableItem.Get()); }

void TradePanelController::EndDrag(BaseItemSlot* slot) {
    (void)slot;
    DragAndDropManager::EndDrag(draggableItem.Get());
}

// --- Dropping ---------------------------------------------------------------------------------------------------

void TradePanelController::TryDrop(BaseItemSlot* drop) {
    BaseItemSlot* drag = Dragged();
    // An empty source cell ends here, so the later steps can rely on a dragged item.
    if (!drop || !drag || !drag->HasItem()) return;
    // The amount dialog opens only over the deal area: a stack dropped back among the player's cells stays.
    if (drag->ItemSlotType == ItemSlotType::characterTrade && drop->ItemSlotType == ItemSlotType::characterTrade &&
        drag->Amount() > 1)
        return;
    Drop(drop);
}

void TradePanelController::Drop(BaseItemSlot* drop) {
    BaseItemSlot* drag = Dragged();
    TradePanel* window = Window();
    // A cell dropped on itself must stop here, or AddStacks would count the same stack as both
    // source and target.
    if (!drop || !drag || !drag->HasItem() || drag == drop) return;
    const ItemSlotType from = drag->ItemSlotType;
    const ItemSlotType to = drop->ItemSlotType;
    if (to == ItemSlotType::tradePanel) {
        if (from == ItemSlotType::npcTrade) {
            // While a sale is pending, the trader's goods cannot enter the deal area.
            if (IsSelling) return;
            IsBuying = true;
            OfferToTradeArea(drop);
        } else if (from == ItemSlotType::characterTrade) {
            if (!IsBuying) {
                IsSelling = true;
                // The amount dialog fills the area once it is answered: the sale stays the mode meanwhile.
                if (OfferToTradeArea(drop)) return;
            }
            // Reached after a single unit was offered, when no dialog was available, or when a
            // pending purchase kept the player's item out.
            if (window) window->CheckTradepanelEmpty();
        } else if (from == ItemSlotType::tradePanel) {
            if (window) window->CheckTradepanelEmpty();
        }
        return;
    }
    // Goods leaving the deal area follow the mode: during a purchase they cannot go to the
    // player's cells, and during a sale they cannot go to the trader's.
    if (from == ItemSlotType::tradePanel) {
        if (to == ItemSlotType::characterTrade && !IsBuying) StackOrSwap(drop);
        if (to == ItemSlotType::npcTrade && !IsSelling) StackOrSwap(drop);
        return;
    }
    // Neither side is the deal area here. A drop within one area moves nothing, and one between
    // trader and player directly has no effect.
    if (from == to && window) window->CheckTradepanelEmpty();
}

// Needs a dragged cell with an item, which Drop has checked. False does not mean failure alone: it
// also covers a single unit handled at once.
bool TradePanelController::OfferToTradeArea(BaseItemSlot* drop) {
    BaseItemSlot* drag = Dragged();
    if (drag->Amount() > 1) {
        ItemSeparationMenu* menu = itemSeparationMenu ? itemSeparationMenu.Get() : ItemSeparationMenu::Instance();
        if (!menu) return false;
        menu->ShowMenuTrade(drag, drop);
        return true;
    }
    StackOrSwap(drop);
    return false;
}

void TradePanelController::StackOrSwap(BaseItemSlot* drop) {
    BaseItemSlot* drag = Dragged();
    // Room for one unit is enough to choose stacking; AddStacks then works out how many fit. An
    // empty target has a null item, which the source cell's CanReceiveItem is asked about before
    // the swap.
    if (drop->CanAddStack(*drag->GetItem(), 1))
        AddStacks(drop);
    else if (drop->CanReceiveItem(drag->GetItem().get()) && drag->CanReceiveItem(drop->GetItem().get()))
        SwapItems(drop);
}

void TradePanelController::AddStacks(BaseItemSlot* drop) {
    BaseItemSlot* drag = Dragged();
    if (!drop || !drag || !drop->HasItem() || !drag->HasItem()) return;
    // With maximumStacks 30, 25 units in the target and 10 dragged, min(5, 10) moves 5, leaving 30
    // and 5. A full target gives 0 and nothing changes.
    const int moved = std::min(drop->GetItem()->maximumStacks - drop->Amount(), drag->Amount());
    if (moved <= 0) return;
    drop->SetAmount(drop->Amount() + moved);
    drag->SetAmount(drag->Amount() - moved);
}

// Does not ask whether the cells accept each other's items; StackOrSwap does that first. With an
// empty target the swap amounts to a plain move.
void TradePanelController::SwapItems(BaseItemSlot* drop) {
    BaseItemSlot* drag = Dragged();
    if (!drop || !drag) return;
    // The target's item and amount are kept before they are overwritten, since the source cell
    // receives them last.
    auto item = drop->GetItem();
    const int amount = drop->Amount();
    drop->SetItem(drag->GetItem());
    drop->SetAmount(drag->Amount());
    drag->SetItem(std::move(item));
    drag->SetAmount(amount);
}

// --- Tooltip ----------------------------------------------------------------------------------------------------

void TradePanelController::ShowTooltip(BaseItemSlot* slot) {
    if (!slot || !slot->HasItem()) return;
    ItemToolTip* tooltip = toolTip ? toolTip.Get() : ItemToolTip::Instance();
    if (!tooltip) return;
    tooltip->ShowToolTip(slot);
    // Hiding follows ShowToolTip, so the buttons end up inactive whatever state that call leaves
    // them in. Each falls back separately, so named and built-in buttons can be mixed.
    Hide(tooltipDropButton ? tooltipDropButton : tooltip->dropButton);
    Hide(tooltipUnloadButton ? tooltipUnloadButton : tooltip->tooltipUnloadButton);
    Hide(tooltipSeparateButton ? tooltipSeparateButton : tooltip->separationMenuButton);
    Hide(tooltipBinButton ? tooltipBinButton : tooltip->binButton);
}

// listened_ is left out because it is runtime state that Init sets.
void TradePanelController::Describe(engine::Schema<TradePanelController>& schema) {
    schema.Optional("IsBuying", &TradePanelController::IsBuying);
    schema.Optional("IsSelling", &TradePanelController::IsSelling);
    schema.Optional("draggableItem", &TradePanelController::draggableItem);
    schema.Optional("toolTip", &TradePanelController::toolTip);
    schema.Optional("dropTradePanelContainer", &TradePanelController::dropTradePanelContainer);
    schema.Optional("itemSeparationMenu", &TradePanelController::itemSeparationMenu);
    schema.Optional("tooltipDropButton", &TradePanelController::tooltipDropButton);
    schema.Optional("tooltipUnloadButton", &TradePanelController::tooltipUnloadButton);
    schema.Optional("tooltipSeparateButton", &TradePanelController::tooltipSeparateButton);
    schema.Optional("tooltipBinButton", &TradePanelController::tooltipBinButton);
}

}  // namespace greyfen
