#pragma once

#include "core/helpers/stored_switch.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class SettingsStore;
class Slider;
}  // namespace engine

namespace greyfen {

class EnvironmentFXActivator;
class ShadowActivator;

/// The stored settings applied when the game scene starts, before the settings window is ever opened: the
/// volume sliders, the environment effects and, two seconds in, the shadows. It stands on an object that is
/// always shown.
class Settings final : public engine::Component {
public:
    static void Describe(engine::Schema<Settings>& schema);

    /// How long the shadow setting waits after the start.
    static constexpr int kShadowDelayMs = 2000;

    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> joystickSlider;
    engine::Ref<EnvironmentFXActivator> environmentFxActivator;
    engine::Ref<engine::SceneObject> environmentFX;
    engine::Ref<ShadowActivator> shadowActivator;
    /// The chat's object: outside a room and the bar hub it is shown exactly when the chat starts by itself.
    engine::Ref<engine::SceneObject> chatManager;

    /// Shows or hides the environment effects and stores the choice at once.
    void SetFX(bool isOn);
    /// Switches the scene's shadows and stores the choice at once; without a shadow controller nothing happens
    /// and nothing is stored.
    void SetShadow(bool isOn);

protected:
    void Inject(engine::Container& container) override;
    void Start() override;

private:
    engine::Routine ApplyShadows();
    void ApplyAutoconnect();

    engine::SettingsStore* settings_ = nullptr;
    StoredSwitch effects_{"IsMuted"};
    StoredSwitch shadows_{"IsShadowOn"};
};

}  // namespace greyfen
