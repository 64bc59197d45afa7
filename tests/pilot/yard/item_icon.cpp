/*
 * Carries an icon through a drag by changing its parent. The begin event remembers the holder and
 * hangs the icon on the canvas, each drag event moves it to the pointer, and the end event settles
 * it back home if it still hangs on a canvas. The dragged flag ties the three together: a drag
 * that could not begin leaves the later events without effect.
 */
#include "pilot/yard/item_icon.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"

namespace yard {

void YardIcon::Settle(engine::SceneObject& holder) {
    Owner().SetParent(&holder, false);
    if (auto* rect = Owner().GetComponent<engine::UiRect>()) {
        // Both anchors at the middle make position zero the holder's centre, whatever its size.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPosition({0, 0});
    }
}

void YardIcon::OnBeginDrag(const engine::PointerEvent& event) {
    auto* canvas = Owner().GetComponentInParent<engine::Canvas>();
    if (!canvas || !Owner().Parent()) return;
    home_ = Owner().Parent();
    dragged_ = true;
    // The icon lies right under the pointer, so without this it would be hit itself instead of the
    // slot beneath.
    SetSeeThrough(true);
    // Last child of the canvas: drawn over every slot while it travels.
    Owner().SetParent(&canvas->Owner(), false);
    if (auto* rect = Owner().GetComponent<engine::UiRect>()) {
        // Anchored to the canvas's zero corner, so that the event's position serves as the rect's
        // position unchanged.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPosition(event.position);
    }
}

void YardIcon::OnDrag(const engine::PointerEvent& event) {
    if (!dragged_) return;
    if (auto* rect = Owner().GetComponent<engine::UiRect>()) rect->SetPosition(event.position);
}

void YardIcon::OnEndDrag(const engine::PointerEvent&) {
    if (!dragged_) return;
    dragged_ = false;
    SetSeeThrough(false);
    // A slot that took the drop has settled it already.
    if (Owner().Parent() && Owner().Parent()->GetComponent<engine::Canvas>() && home_) Settle(*home_);
    home_.Reset();
}

void YardIcon::SetSeeThrough(bool seeThrough) {
    for (auto* graphic : Owner().GetComponents<engine::UiGraphic>()) graphic->SetRaycastTarget(!seeThrough);
}

}  // namespace yard
