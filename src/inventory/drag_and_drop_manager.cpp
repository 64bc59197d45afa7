/*
 * Keeps the cell being dragged for the whole scene and moves a window's drag icon with the
 * pointer. BeginDrag records the cell and shows its item, PlaceIcon positions the icon, and
 * EndDrag clears both; the icon belongs to the caller and is handed in each time.
 */
#include "inventory/drag_and_drop_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "inventory/base_item_slot.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"

namespace greyfen {

DragAndDropManager::~DragAndDropManager() = default;

void DragAndDropManager::OnCreate() {
    // The drag manager of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

BaseItemSlot* DragAndDropManager::CurrentDraggableItemSlot() const { return current_.Get(); }

void DragAndDropManager::SetCurrentDraggableItemSlot(BaseItemSlot* slot) { current_ = slot; }

void DragAndDropManager::BeginDrag(BaseItemSlot* slot, engine::UiImage* icon) {
    // An empty cell starts no drag, so the cell recorded before stays as it was.
    if (!slot || !slot->HasItem()) return;
    if (DragAndDropManager* manager = Instance()) manager->SetCurrentDraggableItemSlot(slot);
    if (icon) {
        icon->SetSprite(slot->GetItem()->Icon());
        PlaceIcon(slot, icon);
        icon->Owner().SetActive(true);
    }
}

void DragAndDropManager::PlaceIcon(BaseItemSlot* slot, engine::UiImage* icon) {
    auto* cell = dynamic_cast<ItemSlot*>(slot);
    // The pointer position comes from ItemSlot; for another kind of cell the icon stays where it
    // is.
    if (!cell || !icon) return;
    auto* rect = icon->Owner().GetComponent<engine::UiRect>();
    const engine::SceneObject* parent = icon->Owner().Parent();
    const auto* parentRect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    if (!rect || !parentRect) return;
    // The finger's canvas point in the parent's own units, from its lower left corner.
    const float scale = parentRect->Scale() > 0 ? parentRect->Scale() : 1.0f;
    // Both anchors go to the parent's lower left corner, because the position below is measured
    // from there.
    rect->SetAnchors({0, 0}, {0, 0});
    // With the pointer at x 300, the parent's left edge at 100 and a scale of 2, the icon lands at
    // x 100.
    rect->SetPosition((cell->PointerPosition() - parentRect->Rect().min) / scale);
}

void DragAndDropManager::EndDrag(engine::UiImage* icon) {
    if (DragAndDropManager* manager = Instance()) manager->SetCurrentDraggableItemSlot(nullptr);
    if (icon) icon->Owner().SetActive(false);
}

}  // namespace greyfen
