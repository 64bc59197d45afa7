/*
 * Polls the room service from Start and shows or hides the emotes button to match; after the last
 * check the button stays as it was left.
 */
#include "player/emotes/emotes_button.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void EmotesButton::Start() { StartRoutine(Checks()); }

void EmotesButton::CheckEmoteButton() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (auto* button = emotesButton.Get()) button->SetActive(rooms && rooms->IsConnected());
}

engine::Routine EmotesButton::Checks() {
    for (int check = 0; check < kChecks; ++check) {
        // The first check skips the pause, so they fall at about 0, 2, 4, 6 and 8 s.
        if (check > 0) co_await engine::Seconds(kCheckPause);
        CheckEmoteButton();
    }
}

void EmotesButton::Describe(engine::Schema<EmotesButton>& schema) {
    schema.Optional("emotesButton", &EmotesButton::emotesButton);
}

}  // namespace greyfen
