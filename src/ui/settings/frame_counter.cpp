/*
 * Measures a smoothed frame time and lets a settings toggle show or hide the result.
 * FrameController updates the average and the text, while FPSActivator switches the text's object
 * on and off. Both use a StoredSwitch with the same key, so the choice made through the toggle is
 * the one the counter loads when it is created.
 */
#include "ui/settings/frame_counter.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"

#include <fmt/format.h>

namespace greyfen {

void FrameController::Describe(engine::Schema<FrameController>& schema) {
    schema.Optional("fpsText", &FrameController::fpsText);
}

void FrameController::Inject(engine::Container& container) { shown_.Inject(container); }

void FrameController::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void FrameController::OnCreate() {
    instance_ = this;
    // The engine keeps the game running while its window is in the background, and caps it at the configured
    // frame rate (60 unless the configuration says otherwise).
    if (fpsText) fpsText->Owner().SetActive(shown_.Load());
}

std::string FrameController::Text(float deltaTime) {
    // The negated test also catches NaN, so the division below gets a positive number.
    if (!(deltaTime > 0)) return "0 fps";
    return fmt::format("{:.0f} fps", 1.0f / deltaTime);
}

void FrameController::Update() {
    // Each frame moves the average a tenth of the way: from 0.020 s, a 0.010 s frame gives 0.019
    // s, shown as "53 fps". Averaging continues while the text is hidden.
    deltaTime += (engine::Engine::Current().GetTime().unscaledDeltaTime - deltaTime) * 0.1f;
    if (fpsText && fpsText->Owner().ActiveInHierarchy()) fpsText->SetText(Text(deltaTime));
}

void FPSActivator::Describe(engine::Schema<FPSActivator>& schema) {
    schema.Optional("fpsCounter", &FPSActivator::fpsCounter);
}

void FPSActivator::Inject(engine::Container& container) { stored_.Inject(container); }

void FPSActivator::OnCreate() { toggle = Owner().GetComponent<engine::Toggle>(); }

void FPSActivator::OnEnable() {
    if (!fpsCounter)
        if (const FrameController* counter = FrameController::Instance(); counter && counter->fpsText)
            fpsCounter = &counter->fpsText->Owner();
    StoredSwitch::Listen(toggle.Get(), this, &FPSActivator::SetFPS);
    // SetFPS both applies the loaded value and stores it again.
    SetFPS(stored_.LoadInto(toggle.Get()));
}

void FPSActivator::OnDisable() { StoredSwitch::Unlisten(toggle.Get(), this, &FPSActivator::SetFPS); }

void FPSActivator::SetFPS(bool isOn) {
    if (fpsCounter) fpsCounter->SetActive(isOn);
    stored_.Store(isOn);
}

}  // namespace greyfen
