/*
 * Turns slider values into a uniform scale for two separate objects, the joystick and its preview,
 * through the shared ScaleTo. JoystickScaler restores a stored value on creation and then follows
 * its slider until it is destroyed. SliderPointerDownHandler shows its preview between pointer
 * down and pointer up, and is given the scale through its own action.
 */
#include "ui/settings/joystick_scaler.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/slider.h"

namespace greyfen {
namespace {

// A value of 0.5 gives 0.5 * 0.5 + 1 = 1.25 on both axes.
void ScaleTo(engine::SceneObject* object, float value) {
    if (!object) return;
    const float scale = JoystickScaler::ScaleFor(value);
    object->SetLocalScale({scale, scale});
}

}  // namespace

void JoystickScaler::Describe(engine::Schema<JoystickScaler>& schema) {
    schema.Optional("joystick", &JoystickScaler::joystick);
    schema.Optional("slider", &JoystickScaler::slider);
    schema.Action("SetJoystickScale", &JoystickScaler::SetJoystickScale);
}

void JoystickScaler::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void JoystickScaler::OnCreate() {
    // The store may be null, since it is resolved with TryResolve.
    if (settings_ && settings_->HasKey(kKey)) {
        const float value = settings_->GetFloat(kKey, 1);
        ScaleTo(joystick.Get(), value);
        // The joystick is already scaled above, so the slider is set without raising its change
        // event.
        if (slider) slider->SetValueWithoutNotify(value);
    } else if (slider) {
        slider->SetValueWithoutNotify(1);
    }
    if (slider) slider->OnValueChanged.Add(this, &JoystickScaler::SliderMoved);
}

void JoystickScaler::OnDestroy() {
    if (slider) slider->OnValueChanged.Remove(this, &JoystickScaler::SliderMoved);
}

void JoystickScaler::SetJoystickScale() {
    if (slider) ScaleTo(joystick.Get(), slider->Value());
}

void SliderPointerDownHandler::Describe(engine::Schema<SliderPointerDownHandler>& schema) {
    schema.Optional("fakeJoystick", &SliderPointerDownHandler::fakeJoystick);
    schema.Action("ScaleFakeJoystick", &SliderPointerDownHandler::ScaleFakeJoystick);
}

void SliderPointerDownHandler::ScaleFakeJoystick(float scaleValue) { ScaleTo(fakeJoystick.Get(), scaleValue); }

void SliderPointerDownHandler::OnPointerDown(const engine::PointerEvent&) {
    // The scale is not touched here: the preview appears at the size ScaleFakeJoystick last gave
    // it.
    if (fakeJoystick) fakeJoystick->SetActive(true);
}

void SliderPointerDownHandler::OnPointerUp(const engine::PointerEvent&) {
    if (fakeJoystick) fakeJoystick->SetActive(false);
}

}  // namespace greyfen
