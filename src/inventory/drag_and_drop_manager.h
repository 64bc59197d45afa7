#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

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

    static void Describe(engine::Schema<DragAndDropManager>& schema) { (void)schema; }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<DragAndDropManager> instance_;
    engine::Ref<BaseItemSlot> current_;
};

}  // namespace greyfen
