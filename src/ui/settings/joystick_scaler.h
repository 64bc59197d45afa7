#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class SceneObject;
class SettingsStore;
class Slider;
}  // namespace engine

namespace greyfen {

/// The on-screen joystick's size, from the settings' slider: a value v gives the scale 1 + v / 2, so the slider's
/// range 0 to 1 makes the joystick up to half as large again.
class JoystickScaler final : public engine::Component {
public:
    static void Describe(engine::Schema<JoystickScaler>& schema);

    static constexpr const char* kKey = "joystickScale";
    /// The joystick's scale for a slider value.
    static float ScaleFor(float value) { return value * 0.5f + 1; }

    engine::Ref<engine::SceneObject> joystick;
    engine::Ref<engine::Slider> slider;

    /// Applies the slider's current value to the joystick; the slider calls it whenever it moves.
    void SetJoystickScale();

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SliderMoved(float) { SetJoystickScale(); }

    engine::SettingsStore* settings_ = nullptr;
};

/// Beside the joystick slider: while a finger holds the slider a preview joystick shows the size being chosen.
class SliderPointerDownHandler final : public engine::Component,
                                       public engine::PointerDownHandler,
                                       public engine::PointerUpHandler {
public:
    static void Describe(engine::Schema<SliderPointerDownHandler>& schema);

    engine::Ref<engine::SceneObject> fakeJoystick;

    /// Scales the preview as the joystick would be scaled.
    void ScaleFakeJoystick(float scaleValue);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace greyfen
