/*
 * Holds the steps that the exits share: finding the current location's scene, storing it in the
 * session record, handing over networked objects and disconnecting. HandOverControlledObjects
 * works only inside a room, so it has to run before LeaveAndDisconnect.
 */
#include "online/exits/leaving.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/passage.h"

namespace greyfen::leaving {

std::optional<std::string> CurrentLocationKey() {
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    if (!manager || !manager->CurrentLocation) return std::nullopt;
    return manager->CurrentLocation->namekey;
}

std::optional<std::string> CurrentSectorScene() {
    const auto key = CurrentLocationKey();
    if (!key) return std::nullopt;
    // The key is turned into a scene name by the location manager, so callers get a name they can
    // pass on for loading.
    return CurrentLocationManager::GetSectorNameForSceneChange(*key);
}

void StoreCurrentScene(const std::string& scene) {
    if (auto record = LoadResources::CurrentSessionData()) record->SetCurrentScene(scene);
}

bool Connected() { return travel::Connected(); }

int HandOverControlledObjects() {
    engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) return 0;
    const auto others = rooms->PlayerListOthers();
    // Without a usable first entry there is no heir, so ownership stays as it is and the answer is
    // 0.
    if (others.empty() || !others.front()) return 0;
    // One heir takes everything: if the others are listed as players 5 and 3, each view handed
    // over goes to 5.
    const int heir = others.front()->number;
    int handed = 0;
    for (engine::NetworkView* view : engine::Engine::Current().Scenes().FindComponents<engine::NetworkView>(true)) {
        // Room objects follow the master client of their own accord; what another player drives stays theirs.
        if (!view || view->IsRoomObject() || !view->IsMine()) continue;
        view->TransferOwnership(heir);
        ++handed;
    }
    return handed;
}

void LeaveAndDisconnect() { travel::LeaveAndDisconnect(); }

}  // namespace greyfen::leaving
