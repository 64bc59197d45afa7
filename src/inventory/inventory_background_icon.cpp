/*
 * Keeps the picture's alpha opposite to the cell's content: 0 with an item, 1 without. It listens
 * to the cell only between OnEnable and OnDisable, so enabling also refreshes once.
 */
#include "inventory/inventory_background_icon.h"

#include "engine/ui/ui_image.h"
#include "inventory/item_slot.h"

namespace greyfen {

// The argument is ignored and may be null; the state is read from connectedSlot.
void InventoryBackgroundIcon::SetIcon(BaseItemSlot* slot) {
    (void)slot;
    ItemSlot* connected = connectedSlot.Get();
    engine::UiImage* image = icon.Get();
    if (!connected || !image) return;
    image->SetColor(image->GetColor().WithAlpha(connected->HasItem() ? 0.0f : 1.0f));
}

void InventoryBackgroundIcon::OnEnable() {
    if (ItemSlot* connected = connectedSlot.Get()) {
        connected->OnItemDataChanged.Add(this, &InventoryBackgroundIcon::SetIcon);
        // Remembered so that OnDisable unsubscribes from this same cell even if connectedSlot has
        // been pointed elsewhere since.
        listenedTo_ = connected;
    }
    // Items may have come and gone while the window was hidden.
    SetIcon(nullptr);
}

void InventoryBackgroundIcon::Start() { SetIcon(nullptr); }

void InventoryBackgroundIcon::OnDisable() {
    if (ItemSlot* connected = listenedTo_.Get())
        connected->OnItemDataChanged.Remove(this, &InventoryBackgroundIcon::SetIcon);
    listenedTo_.Reset();
}

void InventoryBackgroundIcon::Describe(engine::Schema<InventoryBackgroundIcon>& schema) {
    schema.Optional("connectedSlot", &InventoryBackgroundIcon::connectedSlot);
    schema.Optional("icon", &InventoryBackgroundIcon::icon);
}

}  // namespace greyfen
