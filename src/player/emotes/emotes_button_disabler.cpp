#include "player/emotes/emotes_button_disabler.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void EmotesButtonDisabler::OnEnable() {
    // Showing its own object enables it again: the checks that run already go on.
    if (!checks_.Running()) checks_ = StartTask(Checks());
}

void EmotesButtonDisabler::CheckEmoteButton() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    Owner().SetActive(rooms && rooms->IsConnected());
}

engine::Task<> EmotesButtonDisabler::Checks() {
    for (int check = 0; check < kChecks; ++check) {
        if (check > 0) co_await engine::Seconds(kCheckPause);
        CheckEmoteButton();
    }
}

void EmotesButtonDisabler::Describe(engine::Schema<EmotesButtonDisabler>& schema) { (void)schema; }

}  // namespace greyfen
