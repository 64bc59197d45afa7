/*
 * Holds the steps both bar doors share: the services they need, the delay before use and the
 * ordered change of scene.
 */
#include "online/bar/bar_door.h"

#include "engine/services/injection.h"
#include "inventory/inventory_system_controller.h"
#include "online/exits/leaving.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"

namespace greyfen {

void BarDoor::Init(SceneTransaction* sceneTransaction, InventorySystemController* inventorySystemController) {
    _sceneTransaction = sceneTransaction;
    isc = inventorySystemController;
}

void BarDoor::Inject(engine::Container& context) {
    Init(context.TryResolve<SceneTransaction>(), context.TryResolve<InventorySystemController>());
}

engine::Routine BarDoor::BecomeReady(float seconds) {
    co_await engine::Seconds(seconds);
    isReady = true;
}

// The key is taken by value because the coroutine suspends during the save and reads it
// afterwards. The item save is awaited before the room is left and the scene load is requested.
engine::Task<> BarDoor::Transition(std::string locationKey) {
    if (auto* controller = isc.Get()) co_await controller->SaveDataManually();
    leaving::LeaveAndDisconnect();
    if (auto* manager = CurrentLocationManager::Instance())
        if (auto location = manager->GetLocationByName(locationKey)) manager->SetCurrentLocation(std::move(location));
    // Comes after the location change, and before the load is requested.
    if (auto* stats = PlayerStats::Instance()) stats->SaveAllData();
    if (auto* transaction = _sceneTransaction.Get()) transaction->LoadScene(moveToSceneName);
    Owner().SetActive(false);
}

}  // namespace greyfen
