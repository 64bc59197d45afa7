/*
 * Adds each drag event's delta to the window's position, if a window is set.
 */
#include "ui/developer/window_drag_handle.h"

#include "engine/ui/ui_rect.h"

namespace greyfen {

void WindowDragHandle::OnDrag(const engine::PointerEvent& event) {
    if (window) window->SetPosition(window->Position() + event.delta);
}

}  // namespace greyfen
