/*
 * Turns finger, wheel and key input into handler calls on scene objects. Handle keeps one Pointer
 * per finger and passes it to Down, Move or Up, which raycast, let Hover send exits and enters,
 * and then send their own events. Down chooses the targets for down, click and drag, and the later
 * steps use those instead of searching again from the new position. Key presses have their own map
 * and skip the raycast. Handlers may hide controls or lead back into the router, so targets are
 * held as Refs and state is updated before most sends.
 */
#include "engine/ui/pointer_router.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// A null reference, an inactive object or parent, and an object being destroyed all count as
// hidden.
bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy() && !object->Destroying(); }

// Disabled components do not count, so an object whose handlers are all disabled lets the search
// go on to its parent.
template <class H>
bool HasHandler(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.Enabled() && !component.Destroying() && dynamic_cast<H*>(&component)) return true;
    }
    return false;
}

/// The nearest object from `from` up to its canvas that handles H.
template <class H>
SceneObject* FindUp(SceneObject* from) {
    for (SceneObject* object = from; object; object = object->Parent()) {
        // Tested before the canvas check, so the canvas object itself can be the receiver but
        // nothing above it can.
        if (HasHandler<H>(*object)) return object;
        if (object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Either interface is enough: Joystick, for one, has DragHandler without BeginDragHandler. An
// object with only an EndDragHandler is not found.
SceneObject* FindDragUp(SceneObject* from) {
    for (SceneObject* object = from; object; object = object->Parent()) {
        if (HasHandler<DragHandler>(*object) || HasHandler<BeginDragHandler>(*object)) return object;
        if (object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The start itself counts as part of its chain; a null start, as when the press hits nothing,
// gives false.
bool InChain(const SceneObject* inner, const SceneObject* wanted) {
    for (const SceneObject* object = inner; object; object = object->Parent())
        if (object == wanted) return true;
    return false;
}

}  // namespace

/// Builds the event for one receiver, in its canvas's units, and calls every handler of the kind on it.
struct PointerDispatch {
    template <class H, class F>
    static void Send(const Ref<SceneObject>& target, const PointerEvent& base, const char* what, F&& call) {
        // An empty or expired target is skipped here, so callers can send without checking that a
        // control was found.
        SceneObject* object = target.Get();
        if (!object) return;
        PointerEvent event = base;
        if (const Canvas* canvas = object->GetComponentInParent<Canvas>()) {
            event.position = canvas->WindowToCanvas(base.windowPosition);
            // Window pixels become canvas units: at scale 2 a movement of 30 pixels is a delta of
            // 15. The lower bound avoids a division by zero. With no canvas above the target,
            // delta and pressPosition stay in pixels and position stays zero.
            event.delta = base.delta / std::max(1e-6f, canvas->ScaleFactor());
            event.pressPosition = canvas->WindowToCanvas(base.pressPosition);
        }
        // Collected before the first call, because a handler may add or remove components and
        // upset the indices. Those destroyed meanwhile are skipped below; one that is merely
        // disabled by an earlier handler is still called.
        std::vector<Ref<Component>> receivers;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            if (component.Enabled() && !component.Destroying() && dynamic_cast<H*>(&component))
                receivers.emplace_back(component);
        }
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.Get();
            if (!component || component->Destroying()) continue;
            Lifecycle::Guard(*component, what, [&] { call(*dynamic_cast<H*>(component), event); });
        }
    }
};

namespace {

// Leaves position at zero, since it depends on the receiver's canvas; Send fills it in.
PointerEvent Describe(FingerId id, glm::vec2 window, glm::vec2 press, glm::vec2 delta, const Ref<SceneObject>& hit,
                      const Ref<SceneObject>& pressed, const Ref<SceneObject>& dragged, bool fromKey) {
    PointerEvent event;
    event.finger = id;
    event.windowPosition = window;
    event.pressPosition = press;  // window pixels until the receiver's canvas converts it
    event.delta = delta;
    event.hit = hit;
    event.pressed = pressed;
    event.dragged = dragged;
    event.fromKey = fromKey;
    return event;
}

}  // namespace

void PointerRouter::Handle(const FingerEvent& event) {
    auto found = pointers_.find(event.finger.id);
    if (found == pointers_.end()) {
        // An up from an unknown finger has nothing to release, so no entry is made for it.
        if (event.kind == FingerEvent::Kind::up) return;
        found = pointers_.emplace(event.finger.id, Pointer{}).first;
        found->second.id = event.finger.id;
        // Starting at the event's own position makes the first delta zero.
        found->second.window = event.finger.position;
    }
    Pointer& pointer = found->second;
    switch (event.kind) {
        case FingerEvent::Kind::down:
            Down(pointer, event.finger.position);
            break;
        case FingerEvent::Kind::move:
            Move(pointer, event.finger.position);
            break;
        case FingerEvent::Kind::up:
            Up(pointer, event.finger.position);
            // The mouse keeps its entry after the button is lifted, because it goes on hovering
            // and Scroll reads its position.
            if (event.finger.id != kMouseFinger) {
                Hover(pointer, nullptr);  // a lifted touch leaves the screen
                pointers_.erase(event.finger.id);
            }
            break;
    }
}

// Compares the chain of objects under the pointer, from the hit up to its canvas, with the
// previous one; objects in both hear nothing. Moving from a button to a label in the same panel
// sends exit to the button and enter to the label, and leaves the panel alone.
void PointerRouter::Hover(Pointer& pointer, SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* object = hit; object; object = object->Parent()) {
        chain.emplace_back(*object);
        if (object->GetComponent<Canvas>()) break;
    }
    const auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    // The new state is stored before any handler runs, and the loops use local lists, so a handler
    // that causes ReleaseHidden to trim `entered` does not disturb them.
    const auto old = pointer.entered;
    pointer.entered = chain;
    pointer.hit = hit;
    const PointerEvent base = Describe(pointer.id, pointer.window, pointer.pressWindow, pointer.delta, pointer.hit,
                                       pointer.down, pointer.drag, pointer.fromKey);
    // Exits go innermost first. A hidden object hears no exit.
    for (const Ref<SceneObject>& object : old)
        if (!contains(chain, object) && Shown(object))
            PointerDispatch::Send<PointerExitHandler>(
                object, base, "OnPointerExit",
                [](PointerExitHandler& h, const PointerEvent& e) { h.OnPointerExit(e); });
    // Enters go outermost first, so a parent hears its enter before its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it))
            PointerDispatch::Send<PointerEnterHandler>(
                *it, base, "OnPointerEnter",
                [](PointerEnterHandler& h, const PointerEvent& e) { h.OnPointerEnter(e); });
}

void PointerRouter::Down(Pointer& pointer, glm::vec2 window) {
    // Taken before the position is overwritten, for the hover events; the down event itself
    // carries a zero delta.
    pointer.delta = window - pointer.window;
    pointer.window = pointer.pressWindow = window;
    SceneObject* hit = ui_.Raycast(window);
    Hover(pointer, hit);
    // A press outside the focused text field takes the focus away; a press on the field or one of
    // its descendants keeps it.
    if (TextField* focused = ui_.FocusedTextField(); focused && !InChain(hit, &focused->Owner())) ui_.SetFocus(nullptr);
    // The three searches are independent: a press can click a button while its drag belongs to a
    // list further up.
    pointer.down = FindUp<PointerDownHandler>(hit);
    pointer.click = FindUp<PointerClickHandler>(hit);
    pointer.drag = FindDragUp(hit);
    // Set even when no control takes the down, so that a drag can still begin from here.
    pointer.held = true;
    pointer.dragging = false;
    const PointerEvent base = Describe(pointer.id, window, window, {}, pointer.hit, pointer.down, {}, false);
    PointerDispatch::Send<PointerDownHandler>(pointer.down, base, "OnPointerDown",
                                              [](PointerDownHandler& h, const PointerEvent& e) { h.OnPointerDown(e); });
}

void PointerRouter::Move(Pointer& pointer, glm::vec2 window) {
    pointer.delta = window - pointer.window;
    pointer.window = window;
    // Hovering is updated during a hold too, while the targets of down and drag stay those of the
    // press.
    Hover(pointer, ui_.Raycast(window));
    if (!pointer.held || !pointer.drag) return;
    const PointerEvent base = Describe(pointer.id, window, pointer.pressWindow, pointer.delta, pointer.hit,
                                       pointer.down, pointer.drag, false);
    if (!pointer.dragging) {
        const Canvas* canvas = pointer.drag ? pointer.drag->GetComponentInParent<Canvas>() : nullptr;
        const float factor = canvas ? std::max(1e-6f, canvas->ScaleFactor()) : 1.0f;
        // The distance is measured from the press in canvas units: at scale 2 the threshold of 10
        // needs 20 window pixels.
        if (glm::length(window - pointer.pressWindow) / factor < kDragThreshold) return;
        pointer.dragging = true;
        // Once a drag has begun the click is lost, even if the finger returns to where it went
        // down.
        pointer.click.Reset();
        // The begin and the first drag share one event. Its delta covers just the latest move, so
        // the distance travelled below the threshold has to be read from pressPosition.
        PointerDispatch::Send<BeginDragHandler>(pointer.drag, base, "OnBeginDrag",
                                                [](BeginDragHandler& h, const PointerEvent& e) { h.OnBeginDrag(e); });
    }
    // Checked again because OnBeginDrag may hide the dragged control, and ReleaseHidden then ends
    // the drag.
    if (pointer.dragging)
        PointerDispatch::Send<DragHandler>(pointer.drag, base, "OnDrag",
                                           [](DragHandler& h, const PointerEvent& e) { h.OnDrag(e); });
}

void PointerRouter::Up(Pointer& pointer, glm::vec2 window) {
    pointer.delta = window - pointer.window;
    pointer.window = window;
    SceneObject* hit = ui_.Raycast(window);
    Hover(pointer, hit);
    // Also reached when ReleaseHidden has already let go of every target; the lift then changes
    // the hover and nothing else.
    if (!pointer.held) return;
    // Taken out first: a handler that hides one of them must not release it a second time.
    const Ref<SceneObject> down = pointer.down, click = pointer.click, drag = pointer.drag;
    const bool dragging = pointer.dragging;
    pointer.held = pointer.dragging = false;
    pointer.down.Reset();
    pointer.click.Reset();
    pointer.drag.Reset();

    // Built from the copies, so handlers still see which controls were pressed and dragged
    // although the pointer has forgotten them.
    const PointerEvent base =
        Describe(pointer.id, window, pointer.pressWindow, pointer.delta, pointer.hit, down, drag, false);
    PointerDispatch::Send<PointerUpHandler>(down, base, "OnPointerUp",
                                            [](PointerUpHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
    // The search from the lifting point must end at the same object as the one from the press.
    // Different children of one button therefore still make a click, while sliding off it does
    // not. Shown is asked after the up, whose handler may have hidden the control.
    if (!dragging && Shown(click) && FindUp<PointerClickHandler>(hit) == click.Get())
        PointerDispatch::Send<PointerClickHandler>(
            click, base, "OnPointerClick", [](PointerClickHandler& h, const PointerEvent& e) { h.OnPointerClick(e); });
    if (dragging) {
        // May be null when nothing under the finger accepts drops; the dragged control hears its
        // end all the same.
        const Ref<SceneObject> target = FindUp<DropHandler>(hit);
        PointerDispatch::Send<DropHandler>(target, base, "OnDrop",
                                           [](DropHandler& h, const PointerEvent& e) { h.OnDrop(e); });
        PointerDispatch::Send<EndDragHandler>(drag, base, "OnEndDrag",
                                              [](EndDragHandler& h, const PointerEvent& e) { h.OnEndDrag(e); });
    }
}

void PointerRouter::Scroll(float steps) {
    const auto found = pointers_.find(kMouseFinger);
    // There is no mouse entry until Handle has seen an event of that finger.
    if (found == pointers_.end() || steps == 0) return;
    const Pointer& pointer = found->second;
    // A fresh raycast at the last known position, because the controls may have changed since the
    // mouse last moved.
    const Ref<SceneObject> target = FindUp<ScrollHandler>(ui_.Raycast(pointer.window));
    const PointerEvent base = Describe(pointer.id, pointer.window, pointer.window, {}, pointer.hit, {}, {}, false);
    PointerDispatch::Send<ScrollHandler>(target, base, "OnScroll",
                                         [steps](ScrollHandler& h, const PointerEvent& e) { h.OnScroll(e, steps); });
}

void PointerRouter::PressByKey(const std::string& key, SceneObject& control) {
    // A key that is already held does not press again until ReleaseKey removes its entry.
    if (keys_.contains(key)) return;
    Pointer& pointer = keys_[key];
    pointer.fromKey = true;
    pointer.id = kMouseFinger - 1 - static_cast<FingerId>(keys_.size());
    // A control for which no window point is found is pressed at the window's origin.
    pointer.window = pointer.pressWindow = ui_.WindowPointOf(control).value_or(glm::vec2(0, 0));
    pointer.down = FindUp<PointerDownHandler>(&control);
    // No drag target is sought, so a key press leads to a down, an up and a click at most.
    pointer.click = FindUp<PointerClickHandler>(&control);
    pointer.held = true;
    const PointerEvent base = Describe(pointer.id, pointer.window, pointer.window, {}, control, pointer.down, {}, true);
    PointerDispatch::Send<PointerDownHandler>(pointer.down, base, "OnPointerDown",
                                              [](PointerDownHandler& h, const PointerEvent& e) { h.OnPointerDown(e); });
}

void PointerRouter::ReleaseKey(const std::string& key) {
    auto found = keys_.find(key);
    if (found == keys_.end()) return;
    // Copied and erased before sending, so a handler that presses or releases the same key finds
    // no old entry.
    const Pointer pointer = found->second;
    keys_.erase(found);
    // False once ReleaseHidden has let go of all targets, so the control does not hear a second
    // up.
    if (!pointer.held) return;
    const PointerEvent base =
        Describe(pointer.id, pointer.window, pointer.pressWindow, {}, pointer.hit, pointer.down, {}, true);
    PointerDispatch::Send<PointerUpHandler>(pointer.down, base, "OnPointerUp",
                                            [](PointerUpHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
    // There is no lifting point to compare, so a click target that is still shown after the up is
    // enough.
    if (Shown(pointer.click))
        PointerDispatch::Send<PointerClickHandler>(
            pointer.click, base, "OnPointerClick",
            [](PointerClickHandler& h, const PointerEvent& e) { h.OnPointerClick(e); });
}

bool PointerRouter::ReleaseHidden(Pointer& pointer) {
    // Hidden objects leave the list without an exit, so they hear a new enter if they are under
    // the pointer when shown again.
    std::erase_if(pointer.entered, [](const Ref<SceneObject>& object) { return !Shown(object); });
    if (!pointer.held) return false;
    if (pointer.click && !Shown(pointer.click)) pointer.click.Reset();
    // Built before the targets are reset, so the event still names them.
    const PointerEvent base = Describe(pointer.id, pointer.window, pointer.pressWindow, {}, pointer.hit, pointer.down,
                                       pointer.drag, pointer.fromKey);
    bool sent = false;
    if (pointer.down && !Shown(pointer.down)) {
        const Ref<SceneObject> down = pointer.down;
        // Reset before sending, so a nested or repeated pass cannot send this up twice. Hiding the
        // pressed control cancels the click as well, but a drag on another object goes on.
        pointer.down.Reset();
        pointer.click.Reset();
        PointerDispatch::Send<PointerUpHandler>(down, base, "OnPointerUp",
                                                [](PointerUpHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
        sent = true;
    }
    if (pointer.drag && !Shown(pointer.drag)) {
        const Ref<SceneObject> drag = pointer.drag;
        const bool dragging = pointer.dragging;
        pointer.drag.Reset();
        pointer.dragging = false;
        // A drag that never passed the threshold had no begin, so it is dropped without an end.
        if (dragging)
            PointerDispatch::Send<EndDragHandler>(drag, base, "OnEndDrag",
                                                  [](EndDragHandler& h, const PointerEvent& e) { h.OnEndDrag(e); });
        sent = true;
    }
    // With no target left, the later lift of the finger or key sends no up, click or drop.
    if (!pointer.down && !pointer.click && !pointer.drag) pointer.held = false;
    return sent;
}

void PointerRouter::ReleaseHidden() {
    if (releasing_) {
        releaseAgain_ = true;  // a handler hid more: the running pass looks again
        return;
    }
    releasing_ = true;
    // Nested calls set a flag instead of recursing, and the pass repeats until no handler has
    // asked for another. Controls hidden by a handler for an entry already visited are thus still
    // found.
    do {
        releaseAgain_ = false;
        for (auto& [id, pointer] : pointers_) ReleaseHidden(pointer);
        for (auto& [key, pointer] : keys_) ReleaseHidden(pointer);
    } while (releaseAgain_);
    releasing_ = false;
}

SceneObject* PointerRouter::Held(FingerId finger) const {
    auto found = pointers_.find(finger);
    if (found == pointers_.end() || !found->second.held) return nullptr;
    // Falls back to the drag target when no control took the down. Controls held by keys are not
    // found here, as those live in keys_.
    return found->second.down ? found->second.down.Get() : found->second.drag.Get();
}

}  // namespace engine
