#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The on-screen stick. A finger that goes down on it pushes the handle away from its centre, up to `range`
/// canvas units; the direction is that push as a share of the range, never longer than 1, and zero inside the
/// dead zone. While no finger holds it, the keys of its four directions (WASD and the arrows unless authored)
/// push it fully, as long as it is shown and no text field has the focus.
class Joystick final : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    static void Describe(Schema<Joystick>& schema) {
        schema.Optional("handle", &Joystick::handle_);
        schema.Optional("range", &Joystick::range_);
        schema.Optional("deadZone", &Joystick::deadZone_);
        schema.Optional("upKeys", &Joystick::upKeys_);
        schema.Optional("downKeys", &Joystick::downKeys_);
        schema.Optional("leftKeys", &Joystick::leftKeys_);
        schema.Optional("rightKeys", &Joystick::rightKeys_);
        schema.Action("Release", &Joystick::Release);
    }

    /// Length at most 1.
    glm::vec2 Direction() const;
    bool Held() const { return finger_.has_value(); }
    /// As if the holding finger were lifted: the stick centres and ignores that finger until it goes down again.
    void Release();
    void SetHandle(UiRect* handle) { handle_ = handle; }
    float Range() const { return range_; }
    void SetRange(float range) { range_ = range; }
    void SetDeadZone(float deadZone) { deadZone_ = deadZone; }

    /// The direction that its keys ask for now (the UI system calls this each frame).
    void ReadKeys(const class InputSystem& input, bool keysAllowed);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Push(const PointerEvent& event);
    void SetValue(glm::vec2 value);
    glm::vec2 Clean(glm::vec2 value) const;

    Ref<UiRect> handle_;
    float range_ = 100;
    float deadZone_ = 0.1f;
    std::vector<std::string> upKeys_{"W", "Up"};
    std::vector<std::string> downKeys_{"S", "Down"};
    std::vector<std::string> leftKeys_{"A", "Left"};
    std::vector<std::string> rightKeys_{"D", "Right"};
    std::optional<FingerId> finger_;
    glm::vec2 fingerValue_{0, 0};
    glm::vec2 keyValue_{0, 0};
};

}  // namespace engine
