/*
 * Takes the character from one sector to another, once per point. Start arms the point after a
 * delay; Use latches isAlreadyUsed and starts Transition, which saves first, then sets the current
 * location and hands the scene change to SceneTransaction.
 */
#include "world/locations/warp_point.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/net/room_service.h"
#include "engine/services/injection.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"

namespace greyfen {

void WarpPoint::Init(SceneTransaction* sceneTransaction, InventorySystemController* isc) {
    sceneTransaction_ = sceneTransaction;
    isc_ = isc;
}

void WarpPoint::Inject(engine::Container& context) {
    // What the caller handed in already stays.
    if (!sceneTransaction_) sceneTransaction_ = context.TryResolve<SceneTransaction>();
    if (!isc_) isc_ = context.TryResolve<InventorySystemController>();
}

void WarpPoint::Start() {
    // Sectors are left through the room's own exits while online: the point goes, and its timer with it.
    if (travel::Connected()) {
        Destroy();
        return;
    }
    StartRoutine(BecomeReady());
}

engine::Routine WarpPoint::BecomeReady() {
    co_await engine::Seconds(kReadySeconds);
    isReady = true;
}

std::string WarpPoint::LocationKeyOf(std::string_view sceneName) {
    constexpr std::size_t kAt = 6;
    // "Menu" is shorter than six letters and comes back unchanged; "Sector" alone becomes
    // "Sector_".
    if (sceneName.size() < kAt) return std::string(sceneName);
    return std::string(sceneName.substr(0, kAt)) + "_" + std::string(sceneName.substr(kAt));
}

void WarpPoint::Use(Character*) {
    if (!isReady || isAlreadyUsed) return;
    // Latched before the task starts, so further uses during the awaited save cannot start a
    // second transition.
    isAlreadyUsed = true;
    if (travel::Connected()) {
        GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.NeedToDisconnect"));
        return;
    }
    if (auto* manager = CurrentLocationManager::Instance()) manager->HasMovedByWarpPoint = true;
    StartTask(Transition());
}

engine::Task<> WarpPoint::Transition() {
    if (auto* controller = travel::InventoryOr(isc_.Get())) co_await controller->SaveDataManually();
    // Use has turned away a connected player, so this acts only when a connection came up during
    // the save.
    travel::LeaveAndDisconnect();
    // A key for which the manager returns no location leaves the current one as it was.
    if (auto* manager = CurrentLocationManager::Instance())
        if (auto location = manager->GetLocationByName(LocationKeyOf(moveToSceneName)))
            manager->SetCurrentLocation(std::move(location));
    if (auto* stats = PlayerStats::Instance()) stats->SaveAllData();
    if (auto* transaction = sceneTransaction_.Get()) transaction->LoadScene(moveToSceneName);
    // LoadScene returns at once and the change runs on in SceneTransaction, so switching this
    // object off does not stop it.
    Owner().SetActive(false);
}

}  // namespace greyfen
