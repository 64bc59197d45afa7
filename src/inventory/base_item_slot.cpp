/*
 * Keeps a cell's item, amount, picture and events in step. SetItem and SetAmount call each other
 * when a cell becomes empty, since no item means no amount and the reverse; each writes its own
 * field first, which ends the exchange. Pointer callbacks become events, and isPointerOver lets a
 * redraw or a disabling send the exit that listeners would otherwise miss.
 */
#include "inventory/base_item_slot.h"

#include "core/events/global_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "model/items/spare_part.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <string>

namespace greyfen {
namespace {

/// Whether items arriving now count as found: a local character exists and its items are not loading.
bool ItemsCountAsFound() {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character) return false;
    auto* controller = character->InventorySystemController.Get();
    // A character without an inventory controller has nothing loading, so its items count.
    return !controller || !controller->IsLoading;
}

}  // namespace

void BaseItemSlot::SetItem(std::shared_ptr<Item> value) {
    item = std::move(value);
    OnItemSlotChanged.Raise(this);
    OnItemDataChanged.Raise(this);
    // Clearing a cell of 5 calls SetAmount(0), which finds no item left and does not call back.
    // When SetAmount(0) comes first, the amount is already 0 here and this branch is skipped.
    if (!item && amount != 0) {
        SetAmount(0);
    } else if (item && ItemSlotType == ::greyfen::ItemSlotType::characterInventory && ItemsCountAsFound()) {
        GlobalEvents::QuestEvents().SendOnItemFound(item->itemName);
    }
    CellViewUpdate();
}

void BaseItemSlot::SetAmount(int value) {
    amount = value < 0 ? 0 : value;
    if (amount <= 0) {
        if (item) SetItem(nullptr);
        if (auto* text = itemAmountText.Get()) text->SetText("");
        OnItemDataChanged.Raise(this);
        return;
    }
    ShowAmount();
    OnItemDataChanged.Raise(this);
}

void BaseItemSlot::ShowAmount() {
    auto* text = itemAmountText.Get();
    if (!text) return;
    // An item that cannot stack shows no number, as it would always be 1.
    if (amount <= 0 || (item && item->maximumStacks == 1))
        text->SetText("");
    else
        text->SetText(std::to_string(amount));
}

bool BaseItemSlot::CanAddStack(const Item& candidate, int amountToAdd) const {
    (void)amountToAdd;
    // An empty cell answers false, so callers must test HasItem first to tell a free cell from one
    // with another item.
    return item && StacksOnto(*item, candidate);
}

bool BaseItemSlot::StacksOnto(const Item& held, const Item& candidate) {
    const auto* heldPart = dynamic_cast<const SparePart*>(&held);
    const auto* addedPart = dynamic_cast<const SparePart*>(&candidate);
    if (heldPart && addedPart)
        // Parts stack by the item they were made from, whatever their own ids.
        return !heldPart->used.empty() && !addedPart->used.empty() && heldPart->used.front() == addedPart->used.front();
    // Also decides when only one of the two is a spare part.
    return held.ID() == candidate.ID();
}

bool BaseItemSlot::CanReceiveItem(const Item* candidate) const {
    (void)candidate;
    return false;
}

void BaseItemSlot::SetIconTint(const engine::Color& tint) {
    if (auto* image = itemImage.Get()) image->SetColor(tint);
}

void BaseItemSlot::CellViewUpdate() {
    // A cell being destroyed is not redrawn and raises no pointer events from here.
    if (Destroying()) return;
    auto* image = itemImage.Get();
    auto* frame = itemContainer.Get();
    if (!item) {
        if (image) {
            image->SetSprite(nullptr);
            image->SetColor(disabledColor);
        }
        if (frame) frame->SetColor(normalColor);
    } else {
        if (image) {
            image->SetSprite(item->Icon());
            image->SetColor(normalColor);
        }
        if (frame) frame->SetColor(item->Rare().Color);
    }
    ShowAmount();
    if (isPointerOver) {
        // The flag is down while the exit is reported, so a listener that redraws the cell at that
        // moment does not start this exchange again.
        isPointerOver = false;
        OnPointerExitEvent.Raise(this);
        isPointerOver = true;
        OnPointerEnterEvent.Raise(this);
    }
}

void BaseItemSlot::InvokeOnItemDataChanged() { OnItemDataChanged.Raise(this); }

void BaseItemSlot::OnPointerClick(const engine::PointerEvent& event) {
    (void)event;
    OnRightClickEvent.Raise(this);
}

void BaseItemSlot::OnPointerEnter(const engine::PointerEvent& event) {
    (void)event;
    isPointerOver = true;
    OnPointerEnterEvent.Raise(this);
}

void BaseItemSlot::OnPointerExit(const engine::PointerEvent& event) {
    (void)event;
    isPointerOver = false;
    OnPointerExitEvent.Raise(this);
}

// The content may have been set while the cell was hidden, so it is drawn afresh.
void BaseItemSlot::OnEnable() { CellViewUpdate(); }

void BaseItemSlot::OnDisable() {
    // Reports the exit for a cell that is disabled under the pointer, so that listeners are not
    // left with an enter that has no end.
    if (!isPointerOver) return;
    isPointerOver = false;
    OnPointerExitEvent.Raise(this);
}

void BaseItemSlot::Describe(engine::Schema<BaseItemSlot>& schema) {
    schema.Optional("ItemSlotType", &BaseItemSlot::ItemSlotType);
    schema.Optional("CooldownEffect", &BaseItemSlot::CooldownEffect);
    schema.Optional("itemContainer", &BaseItemSlot::itemContainer);
    schema.Optional("itemImage", &BaseItemSlot::itemImage);
    schema.Optional("itemAmountText", &BaseItemSlot::itemAmountText);
    schema.Optional("normalColor", &BaseItemSlot::normalColor);
    schema.Optional("disabledColor", &BaseItemSlot::disabledColor);
}

}  // namespace greyfen
