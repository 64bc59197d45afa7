/*
 * Runs two independent routines from creation: one shows the panel once the location manager
 * exists and the location key is BarScene, the other hides it after 20 one-second waits. Both
 * check the location for themselves, so outside the bar neither touches the panel.
 */
#include "online/bar/bar_load_panel.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "online/exits/leaving.h"
#include "online/rooms/room_connection.h"
#include "world/locations/current_location_manager.h"

namespace greyfen {
namespace {

bool InBar() {
    const auto key = leaving::CurrentLocationKey();
    return key && *key == "BarScene";
}

}  // namespace

void BarLoadPanel::OnCreate() {
    StartRoutine(ShowInBar());
    StartRoutine(HideLater());
}

void BarLoadPanel::Start() {
    // The room connection cannot name a panel of another scene: it takes the one there is.
    if (RoomConnection* connection = RoomConnection::Instance(); connection && !connection->barLoadPanel)
        connection->barLoadPanel = this;
}

void BarLoadPanel::Hide() {
    if (auto* panel = LoadPanel.Get()) panel->SetActive(false);
}

engine::Routine BarLoadPanel::ShowInBar() {
    float waited = 0;
    // The wait sums frame times and gives up at 5 s, so a scene without the manager ends the
    // routine instead of polling for good.
    while (!CurrentLocationManager::Instance() && waited < kManagerWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Engine::Current().GetTime().deltaTime;
    }
    if (!CurrentLocationManager::Instance() || !InBar()) co_return;
    if (auto* panel = LoadPanel.Get()) panel->SetActive(true);
}

engine::Routine BarLoadPanel::HideLater() {
    for (int second = 0; second < kHideAfterSeconds; ++second) co_await engine::Seconds(1);
    if (InBar()) Hide();
}

}  // namespace greyfen
