// The bar hub's operations of the room connection: reaching a bar room from the bar's start-up, and making a
// new one when none can be joined.
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "inventory/inventory_system_controller.h"
#include "online/bar/bar_load_panel.h"
#include "online/rooms/room_connection.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/scene_transaction.h"

#include <chrono>
#include <ctime>

namespace greyfen {
namespace {

/// Where a character stands in the bar once its room is joined.
constexpr glm::vec2 kBarPlace{-45, 3};
constexpr int kMasterPolls = 3;
constexpr float kPollSeconds = 2;
constexpr int kBarLoadDelayMs = 2000;

/// Loads the bar on top of the room's game scene once that has had its time; it runs on its own, since the
/// room's scene load replaces the scene of the connection that started it.
engine::Task<> LoadBarOnTop() {
    co_await engine::Milliseconds(kBarLoadDelayMs);
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.Find(RoomConnection::kBarScene))
        scenes.Load(std::string(RoomConnection::kBarScene), engine::LoadMode::additive);
}

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

void RoomConnection::OnClick_ConnectToBar() { StartRoutine(ConnectToBar()); }

engine::Routine RoomConnection::ConnectToBar() {
    if (auto* panel = barLoadPanel.Get())
        if (auto* shown = panel->LoadPanel.Get()) shown->SetActive(true);
    if (!rooms_) co_return;
    rooms_->SetAutomaticallySyncScene(true);
    rooms_->SetMessageQueueRunning(true);
    Connect();
    for (int counter = 0;; ++counter) {
        if (isConnectedToMaster) {
            DestroyAllAnomalies();
            DestroyAllNpc();
            if (Character* character = PlayerFactory::LocalCharacter()) character->Owner().SetPosition(kBarPlace);
            if (auto record = LoadResources::CurrentSessionData()) record->SetCurrentScene(kBarScene);
            joining_ = true;
            barJoin_ = true;
            // Only the bar's own rooms: twelve players and the bar as their place.
            if (!rooms_->JoinRandomRoom(BarRoomFilter(), barMaxPlayers))
                FallBackOffline("the bar's join at random could not be sent (no connection ready)");
            co_return;
        }
        if (counter > kMasterPolls) co_return;  // the bar's panel goes by itself at its 20 s
        co_await engine::Seconds(kPollSeconds);
    }
}

engine::Task<> RoomConnection::CreateNewBarRoom() {
    if (auto* stats = PlayerStats::Instance()) stats->SaveAllData();
    if (auto* controller = inventorySystemController.Get()) co_await controller->SaveDataManually();
    if (!rooms_) co_return;
    // The room service's defaults give the rest: visible, open, a leaver's objects cleaned up, property
    // changes sent to all.
    engine::protocol::RoomOptions options;
    options.maxPlayers = barMaxPlayers;
    options.playerTtl = kPlayerTtl;
    options.customProperties[std::string(kSectorProperty)] = engine::NetValue(std::string(kBarScene));
    SceneTransaction::SendOnSceneChanged();
    rooms_->SetAutomaticallySyncScene(true);
    const auto record = LoadResources::CurrentSessionData();
    const std::tm now = LocalNow();
    currentRoomName =
        RoomName("Bar" + (record ? record->CurrentScene : std::string(kBarScene)), now.tm_hour, now.tm_min, now.tm_sec);
    joining_ = true;
    barJoin_ = true;
    // Made on the server only if no bar room is open by then: a player who came in a moment after another,
    // whose join at random found the other's room not yet made, joins it now instead of making a second.
    if (!rooms_->JoinRandomOrCreateRoom(BarRoomFilter(), barMaxPlayers, currentRoomName, options)) {
        FallBackOffline("the bar's room could not be created now");
        co_return;
    }
    rooms_->LoadScene(std::string(kRoomGameScene));
    engine::Engine::Current().GetScheduler().Start(LoadBarOnTop());
}

engine::NetDict RoomConnection::BarRoomFilter() {
    return {{std::string(kSectorProperty), engine::NetValue(std::string(kBarScene))}};
}

}  // namespace greyfen
