/*
 * Runs the ways out of a game scene as tasks and one routine, which save, leave the room where
 * that applies, and end by loading a scene or quitting. The order of steps carries the meaning:
 * saving starts before the room is left, controlled objects are handed over while the client is
 * still in the room, and the load comes last. The services used are references that may be empty,
 * so each helper tests its own and skips its step without it.
 */
#include "online/exits/exit_button.h"

#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/inventory_system_controller.h"
#include "online/exits/leaving.h"
#include "online/rooms/room_connection.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"

#include <algorithm>

namespace greyfen {
namespace {

constexpr std::string_view kBarScene = "BarScene";

}  // namespace

void ExitButton::Describe(engine::Schema<ExitButton>& schema) {
    schema.Optional("areYouSurePanel", &ExitButton::areYouSurePanel);
    schema.Action("QuitGame", &ExitButton::QuitGame);
    schema.Action("GoToMainMenu", &ExitButton::GoToMainMenu);
    schema.Action("LeaveRoom", &ExitButton::LeaveRoom);
    schema.Action("JustStartLeaveRoom", &ExitButton::JustStartLeaveRoom);
    schema.Action("PopUpExit", &ExitButton::PopUpExit);
    schema.Remote("DestroyPlayerRPC", &ExitButton::DestroyPlayerRPC);
}

void ExitButton::Init(SceneTransaction* sceneTransaction, InventorySystemController* inventorySystemController) {
    sceneTransaction_ = sceneTransaction;
    isc_ = inventorySystemController;
}

void ExitButton::Inject(engine::Container& context) {
    Init(context.TryResolve<SceneTransaction>(), context.TryResolve<InventorySystemController>());
}

void ExitButton::OnCreate() {
    // The exit of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        duplicate_ = true;
        Destroy();
        return;
    }
    instance_ = this;
}

void ExitButton::Start() { netView_ = Owner().GetComponent<engine::NetworkView>(); }

void ExitButton::OnDestroy() {
    // Only the registered exit clears the pointer. When the exit of a new scene has taken over
    // while the old scene unloads, the old one's destruction must not unregister it.
    if (!duplicate_ && instance_.Get() == this) instance_ = nullptr;
}

void ExitButton::LoadScene(const std::string& scene) {
    if (auto* transaction = sceneTransaction_.Get()) transaction->LoadScene(scene);
}

// Wraps the optional save so that callers can await it either way; without a controller it
// finishes at once.
engine::Task<> ExitButton::AwaitItemSave() {
    if (auto* controller = isc_.Get()) co_await controller->SaveDataManually();
}

void ExitButton::SaveStats() {
    if (auto* stats = PlayerStats::Instance()) stats->SaveAllData();
}

void ExitButton::CloseInventoryWindow() {
    if (auto* ui = UIGlobalController::Instance()) ui->TriggerCloseInventoryButton();
}

engine::Task<> ExitButton::Quitting() {
    co_await AwaitItemSave();
    if (const auto scene = leaving::CurrentSectorScene()) leaving::StoreCurrentScene(*scene);
    engine::Engine::Current().Quit();
}

engine::Task<> ExitButton::GoingToMainMenu() {
    // Without an inventory controller this exit ends here, before anything is saved or left.
    if (!isc_) co_return;
    co_await AwaitItemSave();
    if (auto* stats = PlayerStats::Instance()) {
        // The reference is read afresh after the wait above, as the controller may have been
        // destroyed in the meantime.
        if (auto* controller = isc_.Get()) controller->SaveItems();
        stats->SaveAllData();
    }
    if (auto* manager = CurrentLocationManager::Instance()) manager->Owner().Destroy();
    // The main menu takes nothing along: what this client drove goes with it.
    leaving::LeaveAndDisconnect();
    LoadScene(std::string(SceneTransaction::kMenuScene));
}

engine::Task<> ExitButton::LeavingRoom() {
    CloseInventoryWindow();
    // The scene name is read once, up front, so the name stored in the record and the one loaded
    // after the disconnect are the same.
    const std::string scene = leaving::CurrentSectorScene().value_or("");
    leaving::StoreCurrentScene(scene);
    co_await AwaitItemSave();
    SaveStats();
    // Handing over needs the other players of the room, so it comes before the disconnect. Offline
    // both steps are skipped and the scene is loaded directly.
    if (leaving::Connected()) {
        leaving::HandOverControlledObjects();
        leaving::LeaveAndDisconnect();
    }
    LoadScene(scene);
}

// The name is taken by value because the task outlives the call that starts it; a reference could
// dangle across the wait.
engine::Task<> ExitButton::LeavingForSector(std::string sectorName) {
    CloseInventoryWindow();
    co_await AwaitItemSave();
    SaveStats();
    if (leaving::Connected()) {
        leaving::HandOverControlledObjects();
        leaving::LeaveAndDisconnect();
    }
    // Removes every underscore, not just the first: "A_1_2" becomes "A12".
    std::erase(sectorName, '_');
    LoadScene(sectorName);
}

void ExitButton::JustStartLeaveRoom() { StartRoutine(JustLeave()); }

engine::Routine ExitButton::JustLeave() {
    // This save is started but not awaited, so it runs alongside the steps below.
    if (auto* controller = isc_.Get()) StartTask(controller->SaveDataManually());
    // The bar's location key is itself the name of the scene to load; any other location has its
    // scene name worked out by CurrentSectorScene.
    const auto key = leaving::CurrentLocationKey();
    const std::string scene =
        key && *key == kBarScene ? std::string(kBarScene) : leaving::CurrentSectorScene().value_or("");
    // Read before the wait, so the state at the start picks the branch. If the connection drops
    // during those seconds, the items and stats are still saved and the scene still loads.
    const bool wasConnected = leaving::Connected();
    if (RoomConnection* connection = RoomConnection::Instance()) {
        connection->DestroyAllNpc(true);
        connection->DestroyAllAnomalies();
    }
    if (wasConnected) {
        co_await engine::Seconds(kJustLeaveSeconds);
        // The items are saved again after the wait, so changes made during those seconds are
        // included.
        if (auto* controller = isc_.Get()) controller->SaveItems();
        SaveStats();
        leaving::HandOverControlledObjects();
        leaving::LeaveAndDisconnect();
    } else {
        SaveStats();
    }
    LoadScene(scene);
}

void ExitButton::PopUpExit() {
    if (auto* panel = areYouSurePanel.Get()) panel->SetActive(true);
}

void ExitButton::DestroyPlayerRPC(const engine::CallInfo& info) {
    // Looked up here as well, in case the call arrives before Start has found the view.
    if (!netView_) netView_ = Owner().GetComponent<engine::NetworkView>();
    if (!netView_ || !netView_->IsMine()) return;
    // Nothing in the game sends it: only this client may end its own character, never a peer.
    const engine::RoomService* rooms = engine::RoomService::Find();
    const engine::NetPlayer* self = rooms ? rooms->LocalPlayer() : nullptr;
    // A sender other than 0 must be the local player: with the local number 2, a call from 3 is
    // refused. With no local player known, every nonzero sender is refused.
    if (info.sender != 0 && (!self || info.sender != self->number)) {
        engine::Log::Warning("a call to destroy the character from player {} was refused", info.sender);
        return;
    }
    if (Character* character = PlayerFactory::LocalCharacter()) character->Owner().Destroy();
}

}  // namespace greyfen
