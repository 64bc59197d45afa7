/*
 * Turns a progress request into a timed fill of the slider over a character. The global event
 * enters at FillSliderOverTime, which outside a room goes straight to SyncProgressBar and in a
 * room sends a remote call that arrives through SyncProgressBarFromOwner. Both ways lead to the
 * Fill routine, which advances the slider by frame time and then hides the bar.
 */
#include "player/feedback/character_progress_bar.h"

#include "core/events/global_events.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace greyfen {
namespace {

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

}  // namespace

void CharacterProgressBar::Describe(engine::Schema<CharacterProgressBar>& schema) {
    schema.Optional("fillBar", &CharacterProgressBar::fillBar);
    schema.Optional("background", &CharacterProgressBar::background);
    schema.Remote("SyncProgressBar", &CharacterProgressBar::SyncProgressBarFromOwner);
}

void CharacterProgressBar::OnEnable() {
    GlobalEvents::OnStartProgressBar.Add(this, &CharacterProgressBar::FillSliderOverTime);
}

void CharacterProgressBar::Start() {
    if (!slider) slider = Owner().GetComponent<engine::Slider>();
    if (!netView) netView = Owner().GetComponentInParent<engine::NetworkView>();
    ToggleBar(false);
}

void CharacterProgressBar::OnDisable() {
    GlobalEvents::OnStartProgressBar.Remove(this, &CharacterProgressBar::FillSliderOverTime);
    // The fills end with the object; the bar must not stay up half full.
    ToggleBar(false);
}

void CharacterProgressBar::FillSliderOverTime(int duration) {
    if (!InRoom()) {
        SyncProgressBar(duration);
        return;
    }
    // The event reaches every enabled bar on this client, so without this check each character's
    // copy would send its own call.
    if (!netView || !netView->IsMine()) return;
    netView->Call("SyncProgressBar", engine::protocol::CallTarget::all, duration);
}

void CharacterProgressBar::SyncProgressBar(int duration) {
    // This also keeps 0 out of Fill, which divides by the duration.
    if (duration <= 0) {
        // Nothing to wait for: the bar is full and gone at once.
        if (slider) slider->SetValueWithoutNotify(1);
        ToggleBar(false);
        return;
    }
    // A remote call is not tied to OnEnable and OnDisable as the event listener is, so a disabled
    // bar turns the fill away here, before showing anything.
    if (!ActiveAndEnabled()) return;
    ToggleBar(true);
    StartRoutine(Fill(duration));
}

void CharacterProgressBar::SyncProgressBarFromOwner(int duration, const engine::CallInfo& info) {
    // Only the character's owner, or the room's master that drives one whose owner is away, speaks for its bar.
    if (engine::SentByController(info)) SyncProgressBar(duration);
}

void CharacterProgressBar::ToggleBar(bool value) {
    if (fillBar) fillBar->SetActive(value);
    if (background) background->SetActive(value);
}

engine::Routine CharacterProgressBar::Fill(int duration) {
    const auto seconds = static_cast<float>(duration);
    float elapsed = 0;
    if (slider) slider->SetValueWithoutNotify(0);
    // With a duration of 2 and frames of 0.5 s the slider shows 0.25, 0.5, 0.75 and 1; as 2 >= 2
    // still holds, one more pass reaches 2.5 s, which the clamp keeps at 1.
    while (seconds >= elapsed) {
        elapsed += engine::Engine::Current().GetTime().deltaTime;
        if (slider) slider->SetValueWithoutNotify(std::clamp(elapsed / seconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (slider) slider->SetValueWithoutNotify(1);
    ToggleBar(false);
}

}  // namespace greyfen
