#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

namespace greyfen {

/// A title bar by which a developer window is dragged: the window moves with the finger and stays where it
/// is let go.
class WindowDragHandle final : public engine::Component,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler {
public:
    static void Describe(engine::Schema<WindowDragHandle>& schema) {
        schema.Required("window", &WindowDragHandle::window);
    }

    engine::Ref<engine::UiRect> window;

    void OnBeginDrag(const engine::PointerEvent&) override {}
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent&) override {}
};

}  // namespace greyfen
