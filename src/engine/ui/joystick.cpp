/*
 * Turns a finger's drag or held keys into a direction no longer than 1. One finger owns the stick
 * from press to release, and while it does, its value hides that of the keys, even inside the dead
 * zone.
 */
#include "engine/ui/joystick.h"

#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

glm::vec2 Joystick::Clean(glm::vec2 value) const {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return {0, 0};
    const float length = glm::length(value);
    if (length < deadZone_ || length == 0) return {0, 0};
    // Shorter values pass unchanged, so half a push stays half; (3, 4) becomes (0.6, 0.8).
    return length > 1 ? value / length : value;
}

glm::vec2 Joystick::Direction() const { return finger_ ? fingerValue_ : keyValue_; }

void Joystick::SetValue(glm::vec2 value) {
    fingerValue_ = Clean(value);
    if (UiRect* handle = handle_.Get()) handle->SetPosition(fingerValue_ * range_);
}

void Joystick::Push(const PointerEvent& event) {
    const UiRect* rect = Owner().GetComponent<UiRect>();
    if (!rect || range_ <= 0) return;
    // With a range of 100 and a scale of 2, a finger 100 units right of the centre gives 0.5.
    SetValue((event.position - rect->Rect().Center()) / (range_ * rect->Scale()));
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (finger_) return;  // a second finger does not take the stick from the first
    finger_ = event.finger;
    Push(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (finger_ == event.finger) Push(event);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (finger_ == event.finger) Release();
}

void Joystick::Release() {
    finger_.reset();
    SetValue({0, 0});
}

void Joystick::OnDisable() { Release(); }

void Joystick::ReadKeys(const InputSystem& input, bool keysAllowed) {
    auto any = [&](const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            if (input.KeyHeld(key)) return 1.0f;
        return 0.0f;
    };
    const glm::vec2 value =
        keysAllowed ? glm::vec2(any(rightKeys_) - any(leftKeys_), any(upKeys_) - any(downKeys_)) : glm::vec2(0, 0);
    // Opposite keys cancel to zero, which normalize cannot take; right and up together give about
    // (0.71, 0.71), no longer than one key alone.
    keyValue_ = value == glm::vec2(0, 0) ? value : glm::normalize(value);
}

}  // namespace engine
