/*
 * Runs a timed progress in one of two modes and shows it on a slider. The plain mode is tracked by
 * plainRunning_ and has a second routine for the sounds; the result mode is tracked by
 * currentRoutine. cancelWithResult_, set at each start, tells the shared click handler which mode
 * to end. Completion and a plain cancel both deactivate the owner, and OnDisable resets the
 * running state.
 */
#include "ui/hud/wait_panel.h"

#include "core/sound/sound_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace greyfen {

void WaitPanel::Describe(engine::Schema<WaitPanel>& schema) {
    schema.Optional("slider", &WaitPanel::slider);
    schema.Optional("cancelButton", &WaitPanel::cancelButton);
    schema.Action("CancelProgressRoutine", &WaitPanel::CancelProgressRoutine);
    schema.Action("StopCurrentRoutine", &WaitPanel::StopCurrentRoutine);
}

void WaitPanel::StartProgressRoutine(float time, std::function<void()> cancelAction) {
    cancelAction_ = std::move(cancelAction);
    cancelWithResult_ = false;
    if (cancelButton) cancelButton->OnClick.Add(this, &WaitPanel::OnCancel);
    // The routine handles are not kept here, so this flag is what makes IsRunning true.
    plainRunning_ = true;
    StartRoutine(PlayeProgressSoundRoutine(time));
    StartRoutine(Progress(time));
}

void WaitPanel::StartProgressRoutineWithResultAction(float time, std::function<void()> resultAction) {
    cancelWithResult_ = true;
    if (cancelButton) cancelButton->OnClick.Add(this, &WaitPanel::OnCancel);
    currentRoutine = StartRoutine(ProgressWithResult(time, std::move(resultAction)));
}

void WaitPanel::OnCancel() {
    // This branch ends the routine before resultAction is reached and leaves the panel's
    // visibility alone.
    if (cancelWithResult_) {
        StopCurrentRoutine();
        return;
    }
    // The job's own cancel first, then the panel and its sounds end: a cancelled job must not look finished.
    auto action = std::move(cancelAction_);
    // A moved-from std::function has an unspecified value, so the member is emptied explicitly.
    cancelAction_ = nullptr;
    if (action) action();
    CancelProgressRoutine();
}

void WaitPanel::StopCurrentRoutine() {
    if (currentRoutine) StopRoutine(currentRoutine);
    currentRoutine = {};
    RemoveCancelListeners();
}

void WaitPanel::CancelProgressRoutine() {
    RemoveCancelListeners();
    StopAllRoutines();
    currentRoutine = {};
    plainRunning_ = false;
    Owner().SetActive(false);
}

void WaitPanel::OnDisable() {
    RemoveCancelListeners();
    plainRunning_ = false;
    currentRoutine = {};
}

void WaitPanel::RemoveCancelListeners() {
    if (cancelButton) cancelButton->OnClick.Clear();
}

engine::Routine WaitPanel::Progress(float time) {
    if (slider) slider->SetValue(0);
    float elapsed = 0;
    while (time > elapsed) {
        co_await engine::NextFrame();
        elapsed += static_cast<float>(engine::Engine::Current().GetTime().deltaTime);
        // The last frame can overshoot: 2.02 of 2 seconds gives 1.01, held to 1. The loop
        // condition keeps time above zero for the division.
        if (slider) slider->SetValue(std::clamp(elapsed / time, 0.0f, 1.0f));
    }
    plainRunning_ = false;
    Owner().SetActive(false);  // hiding ends the sounds and takes the cancel listeners off
}

engine::Routine WaitPanel::ProgressWithResult(float time, std::function<void()> resultAction) {
    if (slider) slider->SetValue(0);
    float elapsed = 0;
    // A time of zero or less skips the loop, so the result runs without waiting a frame.
    while (elapsed < time) {
        co_await engine::NextFrame();
        elapsed += static_cast<float>(engine::Engine::Current().GetTime().deltaTime);
        if (slider) slider->SetValue(std::clamp(elapsed / time, 0.0f, 1.0f));
    }
    if (resultAction) resultAction();
    currentRoutine = {};
    Owner().SetActive(false);
}

engine::Routine WaitPanel::PlayeProgressSoundRoutine(float time) {
    // time never changes here, so with a positive time the pair of sounds repeats every 4 seconds
    // until the routine is stopped from outside.
    while (time > 0) {
        SoundManager::PlaySound(kFirstSound);
        co_await engine::Seconds(kSoundStep);
        SoundManager::PlaySound(kSecondSound);
        co_await engine::Seconds(kSoundStep);
    }
}

}  // namespace greyfen
