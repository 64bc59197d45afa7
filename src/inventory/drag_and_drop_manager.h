#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;

/// Remembers which cell is being dragged, so that the window receiving the drop can find the source. One a
/// scene: a second one removes itself.
class DragAndDropManager final : public engine::Component {
public:
    ~DragAndDropManager() override;

    static DragAndDropManager* Instance() { return instance_.Get(); }

    /// The source of the drag under way; none between drags.
    BaseItemSlot* CurrentDraggableItemSlot() const;
    void SetCurrentDraggableItemSlot(BaseItemSlot* slot);

    /// A window's drag of a cell that holds an item: it becomes the scene's dragged cell, and the window's icon
    /// shows the item at the pointer.
    static void BeginDrag(BaseItemSlot* slot, engine::UiImage* icon);
    /// The icon follows the pointer over the dragged cell.
    static void PlaceIcon(BaseItemSlot* slot, engine::UiImage* icon);
    /// No cell is dragged any more; the icon hides.
    static void EndDrag(engine::UiImage* icon);

    static void Describe(engine::Schema<DragAndDropManager>& schema) { (void)schema; }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<DragAndDropManager> instance_;
    engine::Ref<BaseItemSlot> current_;
};

}  // namespace greyfen
