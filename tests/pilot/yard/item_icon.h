#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class SceneObject;
}

namespace yard {

/// An item's picture that a finger drags from its slot to another. While dragged it rides on top of the canvas
/// under the finger and lets the finger see through it to the slot beneath; a drop that no slot takes sends
/// it home.
class YardIcon final : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    static void Describe(engine::Schema<YardIcon>&) {}

    bool Dragged() const { return dragged_; }
    /// Sits down in the middle of a holder (its slot).
    void Settle(engine::SceneObject& holder);

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    void SetSeeThrough(bool seeThrough);

    engine::Ref<engine::SceneObject> home_;
    bool dragged_ = false;
};

}  // namespace yard
