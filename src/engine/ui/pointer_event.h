#pragma once

#include "engine/input/input_system.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

/// What a control hears about one finger (or a key that presses it). Positions are in canvas units of the
/// receiving control's canvas.
struct PointerEvent {
    FingerId finger = 0;
    glm::vec2 windowPosition{};
    glm::vec2 position{};
    glm::vec2 pressPosition{};  ///< where the finger went down
    glm::vec2 delta{};          ///< since this finger's previous event
    Ref<SceneObject> hit;       ///< the topmost raycast target under the finger, if any
    Ref<SceneObject> pressed;   ///< the control that took the down
    Ref<SceneObject> dragged;   ///< the control being dragged
    bool fromKey = false;       ///< a key binding pressed the control
};

// Each is sent to the nearest object, from the hit raycast target up through its parents, that has a
// component implementing it; every such component of that object hears it.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// Sent to the control that took the down, wherever the finger is lifted, and at once when that control is
/// hidden while it is held.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Down and up on the same control, with no drag between them.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

/// A drag begins once a held finger has moved a few canvas units from where it went down.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

/// Sent to the dragged control after the drop has reached its target, or at once when it is hidden.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

/// Sent to the control under a finger that ends a drag, before the dragged control hears the end.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(const PointerEvent& event) = 0;
};

/// The wheel (or a pinch) over the control: positive steps are away from the user.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event, float steps) = 0;
};

}  // namespace engine
