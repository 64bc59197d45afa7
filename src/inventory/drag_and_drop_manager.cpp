#include "inventory/drag_and_drop_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"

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

}  // namespace greyfen
