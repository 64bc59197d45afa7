/*
 * Passes the engine's drag and drop calls on to listeners as events that carry this cell, and
 * bounds stacking by the item's limit. OnBeginDrag sets isDragging and EndDrag clears it, reached
 * either from the engine's end of a drag or from disabling the cell mid-drag.
 */
#include "inventory/item_slot.h"

#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/items/item.h"

namespace greyfen {

bool ItemSlot::CanAddStack(const Item& candidate, int amountToAdd) const {
    // With a limit of 10 and 7 held, adding 3 passes (10 >= 10) and adding 4 fails.
    return BaseItemSlot::CanAddStack(candidate, amountToAdd) && candidate.maximumStacks >= amountToAdd + amount;
}

bool ItemSlot::CanReceiveItem(const Item* candidate) const {
    (void)candidate;
    return true;
}

void ItemSlot::ClearDelegates() {
    OnBeginDragEvent.Clear();
    OnEndDragEvent.Clear();
    OnDragEvent.Clear();
    OnDropEvent.Clear();
    ++delegatesCleared_;
}

void ItemSlot::OnBeginDrag(const engine::PointerEvent& event) {
    pointerPosition_ = event.position;
    // Set before the broken check, so that hiding the cell during such a drag still ends it
    // through OnDisable.
    isDragging = true;
    // A broken item cannot be moved: no window hears of this drag, though its end still arrives.
    if (item && item->IsBroken) return;
    if (item) SetIconTint(dragColor);
    OnBeginDragEvent.Raise(this);
}

void ItemSlot::OnDrag(const engine::PointerEvent& event) {
    pointerPosition_ = event.position;
    OnDragEvent.Raise(this);
}

void ItemSlot::OnEndDrag(const engine::PointerEvent& event) {
    (void)event;
    EndDrag();
}

void ItemSlot::EndDrag() {
    isDragging = false;
    if (item) SetIconTint(normalColor);
    OnEndDragEvent.Raise(this);
}

void ItemSlot::OnDrop(const engine::PointerEvent& event) {
    (void)event;
    if (ItemSlotType == ::greyfen::ItemSlotType::dropContainer) {
        engine::Log::Debug("Is drop container");
        return;
    }
    OnDropEvent.Raise(this);
}

void ItemSlot::OnDisable() {
    BaseItemSlot::OnDisable();
    if (isDragging) EndDrag();
    if (auto* block = Block.Get()) block->SetActive(false);
}

void ItemSlot::Describe(engine::Schema<ItemSlot>& schema) {
    schema.Inherit<BaseItemSlot>();
    schema.Optional("dragColor", &ItemSlot::dragColor);
    schema.Optional("Block", &ItemSlot::Block);
}

}  // namespace greyfen
