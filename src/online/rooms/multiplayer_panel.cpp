/*
 * Sets the visibility of both objects once per enable, so a connection lost while the panel is
 * open shows only at the next enable.
 */
#include "online/rooms/multiplayer_panel.h"

#include "engine/net/reachability.h"
#include "engine/scene/scene_object.h"
#include "online/rooms/room_connection.h"
#include "world/locations/current_location_manager.h"

namespace greyfen {

void MultiplayerPanel::Describe(engine::Schema<MultiplayerPanel>& schema) {
    schema.Optional("noConnectionBlock", &MultiplayerPanel::noConnectionBlock);
    schema.Optional("leaveButton", &MultiplayerPanel::leaveButton);
}

void MultiplayerPanel::OnEnable() {
    if (engine::SceneObject* block = noConnectionBlock.Get()) block->SetActive(!engine::InternetReachable());
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    // Without a location manager or a current location this is false, and the leave button shows.
    const bool inBar =
        locations && locations->CurrentLocation && locations->CurrentLocation->namekey == RoomConnection::kBarScene;
    if (engine::SceneObject* leave = leaveButton.Get()) leave->SetActive(!inBar);
}

}  // namespace greyfen
