#pragma once

#include "core/helpers/stored_switch.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class Toggle;
class UiText;
}  // namespace engine

namespace greyfen {

/// The frame counter: the frame rate, smoothed, as "60 fps". Shown when the setting "IsFPSOn" is 1.
class FrameController final : public engine::Component {
public:
    static void Describe(engine::Schema<FrameController>& schema);

    /// The counter of the game scene, or nullptr.
    static FrameController* Instance() { return instance_.Get(); }

    /// The counter's text; its object is shown and hidden with the setting.
    engine::Ref<engine::UiText> fpsText;
    /// The smoothed length of a frame, in real seconds.
    float deltaTime = 0;

    /// The counter's text for a smoothed frame time.
    static std::string Text(float deltaTime);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<FrameController> instance_;
    StoredSwitch shown_{"IsFPSOn"};
};

/// The settings' toggle of the frame counter.
class FPSActivator final : public engine::Component {
public:
    static void Describe(engine::Schema<FPSActivator>& schema);

    /// The toggle; the one on the same object.
    engine::Ref<engine::Toggle> toggle;
    /// The counter's object; the scene's frame counter's text when not authored.
    engine::Ref<engine::SceneObject> fpsCounter;

    /// Shows or hides the counter and stores the choice at once.
    void SetFPS(bool isOn);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    StoredSwitch stored_{"IsFPSOn"};
};

}  // namespace greyfen
