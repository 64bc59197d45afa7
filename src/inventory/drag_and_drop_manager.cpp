#include "inventory/drag_and_drop_manager.h"

#include "inventory/base_item_slot.h"

namespace greyfen {

DragAndDropManager::~DragAndDropManager() = default;

void DragAndDropManager::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        Destroy();
        return;
    }
    instance_ = this;
}

BaseItemSlot* DragAndDropManager::CurrentDraggableItemSlot() const { return current_.Get(); }

void DragAndDropManager::SetCurrentDraggableItemSlot(BaseItemSlot* slot) { current_ = slot; }

}  // namespace greyfen
