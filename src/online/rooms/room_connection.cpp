/*
 * Moves the player between the offline sector and shared rooms. A click or call first passes
 * JoinBusy, sets joining_ and starts a routine that connects and then asks for a room; the answer
 * comes back through the room service events that Listen registers. OnJoinedRoom clears joining_
 * and JoinedRoutine sets up stats, chat and the place to stand. Refusals and waits that run out
 * end in FallBackOffline, timeouts in HandleTimeOut, and a pause in LeaveRoomOnPause; these save
 * first and then load a scene to go on in, where one is known.
 */
#include "online/rooms/room_connection.h"

#include "core/events/global_events.h"
#include "core/log/game_log.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/net/network_transform.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/inventory_system_controller.h"
#include "npc/npc.h"
#include "npc/spawn/npc_container.h"
#include "online/bar/bar_load_panel.h"
#include "online/chat/chat_manager.h"
#include "online/rooms/arrival_spot.h"
#include "online/rooms/last_room_saver.h"
#include "online/rooms/reconnection_handler.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/anomalies/anomaly_base.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"
#include "world/units/scene_units.h"

#include <ctime>
#include <optional>

namespace greyfen {
// CreateNewRoom loads the room's scene through the room service and ReloadScene loads the game
// scene through SceneTransaction, so the two names must stay equal.
static_assert(RoomConnection::kRoomGameScene == SceneTransaction::kGameScene);

namespace {

// Null when no engine exists; callers test the result before they search or load scenes.
engine::SceneManager* Scenes() { return engine::Engine::Exists() ? &engine::Engine::Current().Scenes() : nullptr; }

std::string LocationKey() {
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    if (!locations || !locations->CurrentLocation) return {};
    return locations->CurrentLocation->namekey;
}

/// Whether an object lies under one that holds the player's factory: what belongs to the player stays.
bool UnderPlayer(const engine::SceneObject& object) {
    // The walk starts at the object itself, so one that holds the factory counts as the player's
    // too.
    for (const engine::SceneObject* at = &object; at; at = at->Parent())
        if (at->GetComponent<PlayerFactory>()) return true;
    return false;
}

}  // namespace

void RoomConnection::Describe(engine::Schema<RoomConnection>& schema) {
    schema.Optional("button", &RoomConnection::button);
    schema.Optional("leaveButton", &RoomConnection::leaveButton);
    schema.Optional("joinButton", &RoomConnection::joinButton);
    schema.Optional("emojisButton", &RoomConnection::emojisButton);
    schema.Optional("stashUI", &RoomConnection::stashUI);
    schema.Optional("chatManager", &RoomConnection::chatManager);
    schema.Optional("barLoadPanel", &RoomConnection::barLoadPanel);
    schema.Optional("barMaxPlayers", &RoomConnection::barMaxPlayers);
    schema.Action("OnClick_ConnectToServer", &RoomConnection::OnClick_ConnectToServer);
    schema.Action("OnClick_LoadRoom", &RoomConnection::OnClick_LoadRoom);
    // The name LeaveRoom leads to the click handler, which starts the task of that name; the task
    // itself is not registered here.
    schema.Action("LeaveRoom", &RoomConnection::OnClick_LeaveRoom);
    schema.Action("ReloadScene", &RoomConnection::ReloadScene);
}

RoomConnection* RoomConnection::Instance() { return instance_.Get(); }

// The numbers are appended without padding or separators: the prefix "Farm" at 9:05:07 gives
// "Farm957".
std::string RoomConnection::RoomName(std::string_view prefix, int hour, int minute, int second) {
    return std::string(prefix) + std::to_string(hour) + std::to_string(minute) + std::to_string(second);
}

// Causes 1, 2 and 4 to 8 count as timeouts. Cause 3 passes the range test but is taken out by the
// last one, so OnDisconnected then only clears its flag and refreshes the buttons, as it does for
// 0 or 9.
bool RoomConnection::IsTimeOutCause(engine::protocol::DisconnectCause cause) {
    const auto number = static_cast<int>(cause);
    return number >= 1 && number <= 8 && number != 3;
}

// Empty when there is no current location or the location has no sector scene. Callers that record
// or load the scene test for this first, so an unknown sector neither overwrites the session's
// scene nor starts a load.
std::string RoomConnection::SectorScene() {
    const std::string key = LocationKey();
    if (key.empty()) return {};
    return CurrentLocationManager::GetSectorNameForSceneChange(key).value_or(std::string());
}

bool RoomConnection::InBarHub() const { return LocationKey() == kBarScene; }

// The two flags cover the stretches that the client's state does not show: the waits before a join
// request is sent, and the saving before a room is left. Once joined, InRoom keeps this true
// although joining_ has been cleared.
bool RoomConnection::JoinBusy() const {
    if (joining_ || leaving_) return true;
    if (!rooms_) return false;
    const auto state = rooms_->Client().GetState();
    return rooms_->InRoom() || state == engine::RoomClient::State::joining;
}

void RoomConnection::Inject(engine::Container& context) {
    rooms_ = engine::RoomService::Find();
    if (auto* transaction = context.TryResolve<SceneTransaction>()) sceneTransaction_ = transaction;
    // A controller already handed over through Init is kept; Init itself replaces whatever is
    // there.
    if (!inventorySystemController)
        if (auto* controller = context.TryResolve<InventorySystemController>()) inventorySystemController = controller;
}

void RoomConnection::OnCreate() { instance_ = this; }

void RoomConnection::OnDestroy() {
    // A newer connection may have taken the slot in its own OnCreate before this one is destroyed;
    // the test keeps that newer one registered.
    if (instance_.Get() == this) instance_.Reset();
}

void RoomConnection::Init(InventorySystemController* controller) { inventorySystemController = controller; }

void RoomConnection::OnEnable() { Listen(true); }

void RoomConnection::OnDisable() { Listen(false); }

void RoomConnection::Listen(bool on) {
    // One list serves both directions, so an event added on enable is also removed on disable. A
    // new handler belongs in this list, not in OnEnable alone.
    const auto hear = [this, on](auto& event, auto method) {
        if (on)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    // Inject must have found the service by now: with rooms_ null none of the room handlers is
    // registered, and that is not made up for until the next enable.
    if (rooms_) {
        hear(rooms_->OnConnected, &RoomConnection::OnConnected);
        hear(rooms_->OnConnectedToMaster, &RoomConnection::OnConnectedToMaster);
        hear(rooms_->OnJoinedRoom, &RoomConnection::OnJoinedRoom);
        hear(rooms_->OnMasterClientSwitched, &RoomConnection::OnMasterClientSwitched);
        hear(rooms_->OnPlayerLeftRoom, &RoomConnection::OnPlayerLeftRoom);
        hear(rooms_->OnDisconnected, &RoomConnection::OnDisconnected);
        hear(rooms_->OnJoinRoomFailed, &RoomConnection::OnJoinRoomFailed);
        hear(rooms_->OnJoinRandomFailed, &RoomConnection::OnJoinRandomFailed);
        hear(rooms_->OnCreateRoomFailed, &RoomConnection::OnCreateRoomFailed);
    }
    if (engine::Engine::Exists()) {
        hear(engine::Engine::Current().OnPause, &RoomConnection::OnPause);
        hear(engine::Engine::Current().Scenes().OnSceneLoaded, &RoomConnection::FindBarLoadPanel);
    }
}

// Runs after each scene load, because the panel may arrive with a later scene than this component.
// A panel already known is kept, and of several in the scene the first is taken.
void RoomConnection::FindBarLoadPanel(engine::Scene& scene) {
    if (barLoadPanel) return;
    const auto found = scene.FindComponents<BarLoadPanel>(true);
    if (!found.empty()) barLoadPanel = found.front();
}

void RoomConnection::Start() {
    if (engine::Button* go = button.Get()) go->OnClick.Add(this, &RoomConnection::OnClick_ConnectToServer);
    if (engine::Button* leave = leaveButton.Get()) leave->OnClick.Add(this, &RoomConnection::OnClick_LeaveRoom);
    if (engine::Button* join = joinButton.Get()) join->OnClick.Add(this, &RoomConnection::OnClick_LoadRoom);
    if (engine::SceneManager* scenes = Scenes())
        for (BarLoadPanel* panel : scenes->FindComponents<BarLoadPanel>(true))
            if (!barLoadPanel) barLoadPanel = panel;
    RefreshButtons();
}

void RoomConnection::RefreshButtons() {
    const bool connected = rooms_ && rooms_->IsConnected();
    // Connecting is offered only while offline with no join under way, leaving whenever connected,
    // and joining unless a room is held or a join runs. The result depends on joining_, so code
    // that changes that flag should set it before calling here.
    if (engine::Button* go = button.Get()) go->SetInteractable(!connected && !joining_);
    if (engine::Button* leave = leaveButton.Get()) leave->SetInteractable(connected);
    if (engine::Button* join = joinButton.Get()) join->SetInteractable(!(rooms_ && rooms_->InRoom()) && !joining_);
}

void RoomConnection::OnConnected() { RefreshButtons(); }

void RoomConnection::OnConnectedToMaster() { isConnectedToMaster = true; }

// ---- going online ------------------------------------------------------------------------------------------

void RoomConnection::OnClick_ConnectToServer() {
    if (JoinBusy() || !rooms_) return;
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->TriggerCloseInventoryButton();
    // Set before the routine starts, so a second click during its first wait is turned away by
    // JoinBusy.
    joining_ = true;
    barJoin_ = false;
    RefreshButtons();
    StartRoutine(ConnectToServer());
}

engine::Routine RoomConnection::ConnectToServer() {
    if (SceneTransaction* transaction = sceneTransaction_.Get()) transaction->ActivateSoloAnimation();
    co_await engine::Seconds(1);
    rooms_->SetAutomaticallySyncScene(true);
    rooms_->SetMessageQueueRunning(true);
    if (!Connect()) {
        FallBackOffline("the room service could not be asked for a connection");
        co_return;
    }
    // Checks once a second for the flag that OnConnectedToMaster sets. Polls 0 to 15 are each
    // followed by a wait and poll 16 gives up, which makes 17 checks over 16 seconds; a flag still
    // set from before succeeds at poll 0.
    for (int polls = 0;; ++polls) {
        if (isConnectedToMaster) {
            // Started on the scheduler and not as a routine of this component, since the task must
            // go on after the room's scene load has replaced this component's scene.
            engine::Scheduler::Current()->Start(CreateNewRoom(), {}, false, "CreateNewRoom");
            co_return;
        }
        if (polls > 15) break;
        co_await engine::Seconds(1);
    }
    FallBackOffline("the master server was not reached in 16 s");
}

engine::Task<> RoomConnection::CreateNewRoom() {
    PlayerStats* stats = PlayerStats::Instance();
    // Stats and items are saved before anything else, and the item save is awaited, because the
    // scene load further down replaces the scene they live in.
    if (stats) stats->SaveAllData();
    if (InventorySystemController* controller = inventorySystemController.Get())
        co_await controller->SaveDataManually();

    const std::string sector = SectorScene();
    engine::protocol::RoomOptions options;
    options.maxPlayers = kMaxPlayers;
    options.playerTtl = kPlayerTtl;
    // The room is told not to clean up after a leaver, which is why RemoveLeaversCharacters has to
    // take the character away.
    options.cleanupCacheOnLeave = false;
    options.isVisible = true;
    options.isOpen = true;
    options.publishPropertiesToAll = true;
    // LoadRoom searches with this same key and a value from SectorScene. If either side changes
    // alone, random joins no longer match the rooms made here.
    options.customProperties[std::string(kSectorProperty)] = engine::NetValue(sector);

    SceneTransaction::SendOnSceneChanged();
    rooms_->SetAutomaticallySyncScene(true);

    const auto record = LoadResources::CurrentSessionData();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Built before the record's scene is changed below, so the prefix is the scene the session
    // held until now. Without a record the name consists of the time alone.
    const std::string name =
        RoomName(record ? record->CurrentScene : std::string(), local.tm_hour, local.tm_min, local.tm_sec);
    currentRoomName = name;
    if (LastRoomSaver* saver = LastRoomSaver::Instance()) saver->SetLastRoom(name);
    if (record && !sector.empty()) record->SetCurrentScene(sector);

    // True means only that the request went out. A later refusal arrives in OnCreateRoomFailed,
    // and success in OnJoinedRoom.
    if (!rooms_->CreateRoom(name, options)) {
        FallBackOffline("the room could not be created now");
        co_return;
    }
    // The room's scene load replaces the scene that holds this component: from here on only what the task
    // holds itself is used.
    engine::RoomService* rooms = rooms_;
    const engine::Ref<SceneTransaction> transaction = sceneTransaction_;
    // The position is read before the load, while the old character still exists; without a
    // character nothing is restored, and the new one stays where it comes up.
    const Character* before = PlayerFactory::LocalCharacter();
    const std::optional<glm::vec2> standing =
        before ? std::optional<glm::vec2>(before->Owner().Position()) : std::nullopt;
    rooms->LoadScene(std::string(kRoomGameScene));
    co_await engine::Milliseconds(2000);
    std::shared_ptr<engine::SceneLoad> load;
    // The sector is added on top of the game scene only if it is known and not loaded yet.
    // Otherwise load stays null, and the wait below is for the local character alone.
    if (engine::SceneManager* scenes = Scenes(); scenes && !sector.empty() && !scenes->Find(sector))
        load = scenes->Load(sector, engine::LoadMode::additive);
    if (SceneTransaction* panel = transaction.Get()) panel->DeactivateAnimation();
    // Going online keeps the player where it stood: the room's character comes up at the origin.
    const auto arrived = [&load] { return (!load || load->Done()) && PlayerFactory::LocalCharacter(); };
    co_await engine::Until(arrived);
    if (Character* character = PlayerFactory::LocalCharacter(); character && standing)
        character->Owner().SetPosition(*standing);
}

// ---- joining ------------------------------------------------------------------------------------------------

void RoomConnection::OnClick_LoadRoom() {
    if (JoinBusy() || !rooms_) return;
    PrepareJoin();
    if (engine::SceneObject* emojis = emojisButton.Get()) emojis->SetActive(true);
    StartRoutine(LoadRoom());
}

// Shared start of the random join and the join by name. The joining flag goes up first, so a
// further request is refused while the stats are saved and the stash and the PDA are closed.
void RoomConnection::PrepareJoin() {
    joining_ = true;
    barJoin_ = false;
    RefreshButtons();
    SceneTransaction::SendOnSceneChanged();
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SaveAllData();
    CloseStash();
    if (UIGlobalController* ui = UIGlobalController::Instance()) {
        ui->DectivatePDACanvas();
        ui->ActivateControlCanvas();
    }
}

bool RoomConnection::Connect() {
    // An existing connection is reused as it is; the nickname is set only ahead of a new one, and
    // without a session record it keeps its former value.
    if (rooms_->IsConnected()) return true;
    // The room knows the player by the character's name: the label over the character shows it to the others.
    if (const auto record = LoadResources::CurrentSessionData()) rooms_->Settings().nickName = record->CharacterName;
    return rooms_->ConnectUsingSettings();
}

void RoomConnection::BeginJoin() {
    rooms_->SetAutomaticallySyncScene(true);
    rooms_->SetMessageQueueRunning(true);
    // The result is not looked at here. A connection that never comes about shows after the
    // callers' wait: the random join cannot be sent, or the named join runs out of tries, and both
    // then fall back offline.
    Connect();
    // The sector's own characters and anomalies are cleared before the room is entered. If the
    // join fails, FallBackOffline loads the sector scene again.
    DestroyAllNpc();
    DestroyAllAnomalies();
    if (SceneTransaction* transaction = sceneTransaction_.Get()) transaction->ActivateSoloAnimation();
}

engine::Routine RoomConnection::LoadRoom() {
    BeginJoin();
    co_await engine::Seconds(4);
    const std::string sector = SectorScene();
    if (const auto record = LoadResources::CurrentSessionData(); record && !sector.empty())
        record->SetCurrentScene(sector);
    // Only a co-op room of this sector will do: a bar room or another sector's room would leave this
    // player on a map that the room does not play.
    const bool sent = rooms_->JoinRandomRoom({{std::string(kSectorProperty), engine::NetValue(sector)}}, kMaxPlayers);
    // The animation ends once the request is out, before the answer is known; a refusal comes
    // later through OnJoinRandomFailed.
    if (SceneTransaction* transaction = sceneTransaction_.Get()) transaction->DeactivateAnimation();
    if (!sent) FallBackOffline("the join at random could not be sent (no connection ready)");
}

void RoomConnection::LoadGroupRoom(std::string roomName) {
    if (JoinBusy()) {
        engine::Log::Warning("the room {} is not joined: {}", roomName,
                             rooms_ && rooms_->InRoom() ? "a room is joined" : "another join is under way");
        return;
    }
    if (!rooms_) return;
    PrepareJoin();
    // Must come before the next line, which moves roomName away.
    if (LastRoomSaver* saver = LastRoomSaver::Instance()) saver->SetLastRoom(roomName);
    StartRoutine(LoadGroupRoomRoutine(std::move(roomName)));
}

engine::Routine RoomConnection::LoadGroupRoomRoutine(std::string roomName) {
    BeginJoin();
    co_await engine::Seconds(4);

    GameLog::RegNewLog(roomName + "Is Room name");
    if (LastRoomSaver* saver = LastRoomSaver::Instance()) saver->SetLastRoom(roomName);
    const std::string sector = SectorScene();
    if (const auto record = LoadResources::CurrentSessionData(); record && !sector.empty())
        record->SetCurrentScene(sector);
    currentRoomName = roomName;
    rooms_->JoinRoom(roomName);
    co_await engine::Seconds(2);
    // The first request goes out 4 seconds in and up to six more follow at 2 second steps, at 6,
    // 8, 10, 12, 14 and 16 seconds; the routine gives up at 18. OnJoinRoomFailed stays out of the
    // way in a sector as long as joining_ is set, so one refusal does not end the series.
    for (int tries = 0; !rooms_->InRoom() && tries < 6; ++tries) {
        rooms_->JoinRoom(roomName);
        co_await engine::Seconds(2);
    }
    if (SceneTransaction* transaction = sceneTransaction_.Get()) transaction->DeactivateAnimation();
    if (!rooms_->InRoom()) FallBackOffline("the room " + roomName + " could not be joined after 7 tries");
}

// ---- in a room ----------------------------------------------------------------------------------------------

void RoomConnection::OnJoinedRoom() {
    // Must be cleared on success: from here InRoom keeps further joins out, and a flag left set
    // would block them even after the room is left.
    joining_ = false;
    // Every player of a room may emote, however the room was reached.
    if (engine::SceneObject* emojis = emojisButton.Get()) emojis->SetActive(true);
    RefreshButtons();
    StartRoutine(JoinedRoutine());
}

engine::Routine RoomConnection::JoinedRoutine() {
    // For the client that made the room, CreateNewRoom takes the animation down itself after its
    // scene load.
    if (!rooms_->IsMasterClient())
        if (SceneTransaction* transaction = sceneTransaction_.Get()) transaction->DeactivateAnimation();
    if (PlayerStats* stats = PlayerStats::Instance())
        if (const auto record = LoadResources::CurrentSessionData()) stats->LoadStats(*record);
    co_await engine::Seconds(5);

    GlobalEvents::SendOnNewPlayerJoined();
    // The next attempt to go online must see a fresh report from the master server, not the one
    // that led to this room.
    isConnectedToMaster = false;
    if (engine::SceneObject* chat = chatManager.Get()) chat->SetActive(true);
    // The player may have left during the 5 second wait; what follows needs a current room.
    if (!rooms_->InRoom()) co_return;
    if (ChatManager* chat = ChatManager::Singleton()) {
        // The chat moves to the room's channel, leaving the sector's.
        if (const engine::NetRoom* room = rooms_->CurrentRoom()) chat->ChangeChannel(room->name);
        SetChatStatusFor(rooms_->IsMasterClient());
    }

    const engine::NetworkView* own = Owner().GetComponent<engine::NetworkView>();
    // If this object has a network view, its ownership decides; otherwise the master client counts
    // as in control. Whoever is in control keeps its place, and the others are moved beside those
    // who came earlier.
    const bool controlsConnection = own ? own->IsMine() : rooms_->IsMasterClient();
    if (!controlsConnection) {
        // A copy of another's character stands where it was made until its owner's first state arrives (the
        // master may still be loading the sector): beside them means beside where their owners say they are.
        const double giveUp = engine::Engine::Current().GetTime().time + kMasterPlaceWait;
        const auto knownOrLate = [this, giveUp] {
            // Ends when the places of the earlier arrivals are known or when kMasterPlaceWait has
            // passed, so a player whose state never arrives cannot hold this one up for good.
            return PlacesKnown(EarlierArrivals(*rooms_)) || engine::Engine::Current().GetTime().time >= giveUp;
        };
        co_await engine::Until(knownOrLate);
        PlaceBesideOthers();
    }
    co_await engine::Seconds(3);
    HideBarLoadPanel();
}

void RoomConnection::PlaceBesideOthers() {
    Character* local = PlayerFactory::LocalCharacter();
    if (!local) return;
    const std::vector<glm::vec2> taken = PlacesOf(EarlierArrivals(*rooms_));
    // In a sector the place is beside the master's character; in the bar hub it is the bar's own place,
    // where the local character stands already.
    glm::vec2 point = local->Owner().Position();
    if (!InBarHub()) {
        const engine::NetPlayer* master = rooms_->MasterClient();
        const engine::SceneObject* character = master ? master->tagObject.Get() : nullptr;
        // Without a master's character, or when it is the local one, there is nobody to stand
        // beside and the player stays put.
        if (!character || character == &local->Owner()) return;
        // With the master at (10, 4) the wanted point is (11, 5); ArrivalSpot gets it along with
        // the places already taken.
        point = character->Position() + glm::vec2(1, 1);
    }
    local->Owner().SetPosition(ArrivalSpot(point, taken));
}

void RoomConnection::SetChatStatusFor(bool master) {
    ChatManager* chat = ChatManager::Singleton();
    if (!chat) return;
    // The bar hub goes first: being master there does not make a team leader.
    if (InBarHub())
        chat->status = ChatManager::InBar;
    else
        chat->status = master ? ChatManager::Teamleader : ChatManager::Squad;
}

void RoomConnection::OnMasterClientSwitched(const engine::NetPlayer& master) {
    SetChatStatusFor(master.isLocal);
    if (master.isLocal) RemoveLeaversCharacters();
}

void RoomConnection::OnPlayerLeftRoom(const engine::NetPlayer& player) {
    if (!rooms_) return;
    // Noted before the clean-up runs, so a client that may not remove the character yet still has
    // it listed when it becomes master. The tag object is the one OnlinePlayerTracker set.
    if (engine::SceneObject* character = player.tagObject.Get()) leaversCharacters_.emplace_back(character);
    RemoveLeaversCharacters();
}

void RoomConnection::RemoveLeaversCharacters() {
    // A leaver's character is the master client's to remove (the room gives it the objects of a player away).
    // When the master itself leaves, its heir learns that it is master only after the leave: it removes the
    // character then.
    std::erase_if(leaversCharacters_, [this](const engine::Ref<engine::SceneObject>& character) {
        engine::SceneObject* object = character.Get();
        // Returning true strikes the entry from the list: here because the object is gone or
        // going, below because it has just been removed.
        if (!object || object->Destroying()) return true;
        const engine::NetworkView* view = object->GetComponent<engine::NetworkView>();
        // The entry waits while the view is another's and this client is not master; it is tried
        // again at the next leave or when this client becomes master. An object without a view
        // does not wait.
        if (view && !view->IsMine() && !rooms_->IsMasterClient()) return false;
        rooms_->Destroy(*object);
        return true;
    });
}

// ---- leaving ------------------------------------------------------------------------------------------------

engine::Task<> RoomConnection::LeaveRoom() {
    // The item save below suspends the task, so a second click can arrive in the middle; it ends
    // here. JoinBusy reads the same flag and refuses joins meanwhile.
    if (leaving_) co_return;
    leaving_ = true;
    if (engine::SceneObject* emojis = emojisButton.Get()) emojis->SetActive(false);
    // Saving comes before the disconnect and the menu load, while the inventory and the stats
    // still exist.
    if (InventorySystemController* controller = inventorySystemController.Get())
        co_await controller->SaveDataManually();
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SaveAllData();
    SceneTransaction::SendOnSceneChanged();
    if (rooms_) {
        if (rooms_->InRoom()) rooms_->LeaveRoom(true);
        rooms_->Disconnect();
    }
    // The menu has no location: the next character must not find this one's.
    if (CurrentLocationManager* locations = CurrentLocationManager::Instance()) locations->Destroy();
    leaving_ = false;
    if (SceneTransaction* transaction = sceneTransaction_.Get())
        transaction->LoadScene(std::string(SceneTransaction::kMenuScene));
}

void RoomConnection::OnClick_LeaveRoom() { StartTask(LeaveRoom()); }

// Saves without suspending, unlike the awaited save in LeaveRoom, because the callers go straight
// on to disconnect or load a scene.
void RoomConnection::SaveNow() {
    if (InventorySystemController* controller = inventorySystemController.Get()) controller->SaveItems();
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SaveAllData();
}

void RoomConnection::HandOverControlledViews() {
    if (!rooms_ || !rooms_->InRoom()) return;
    const auto others = rooms_->PlayerListOthers();
    if (others.empty()) return;
    // The first of the other players gets everything. This has to run while still in the room, as
    // both the player list and the transfer depend on it.
    const int heir = others.front()->number;
    const engine::NetPlayer* local = rooms_->LocalPlayer();
    const int self = local ? local->number : -1;
    engine::SceneManager* scenes = Scenes();
    if (!scenes) return;
    for (engine::NetworkView* view : scenes->FindComponents<engine::NetworkView>(true)) {
        // Only what this client itself holds changes hands: another player's objects stay theirs, and room
        // objects pass to the next master client by themselves.
        if (!view || view->OwnerNumber() != self || !view->IsMine()) continue;
        view->TransferOwnership(heir);
    }
}

void RoomConnection::OnPause() {
    if (!rooms_) return;
    const PlayerStats* stats = PlayerStats::Instance();
    const bool dead = stats && stats->IsDead;
    // A rejoin is planned only for a living player who leaves somebody behind. A player alone in
    // the room or dead is still disconnected below, but not brought back.
    if (rooms_->IsConnected() && rooms_->InRoom() && !dead && !rooms_->PlayerListOthers().empty()) {
        if (ReconnectionHandler* handler = ReconnectionHandler::Instance()) {
            handler->IsReconnecting = true;
            // The name is taken before LeaveRoomOnPause gives the room up. The sector load at its
            // end changes the active scene, which sets the handler's rejoin going.
            handler->LastRoom = rooms_->CurrentRoom() ? rooms_->CurrentRoom()->name : std::string();
        }
    }
    LeaveRoomOnPause();
}

void RoomConnection::LeaveRoomOnPause() {
    if (!rooms_ || !rooms_->IsConnected()) return;
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->TriggerCloseInventoryButton();
    SaveNow();
    const std::string sector = SectorScene();
    if (const auto record = LoadResources::CurrentSessionData(); record && !sector.empty())
        record->SetCurrentScene(sector);
    // The order matters: views are handed over while in the room, then the room is left, then the
    // connection is closed.
    HandOverControlledViews();
    if (rooms_->InRoom()) rooms_->LeaveRoom(true);
    rooms_->Disconnect();
    // A pause can cut a join short; a flag left set would make JoinBusy refuse the later rejoin.
    joining_ = false;
    if (SceneTransaction* transaction = sceneTransaction_.Get(); transaction && !sector.empty())
        transaction->LoadScene(sector);
}

void RoomConnection::ReloadScene() {
    if (SceneTransaction* transaction = sceneTransaction_.Get())
        transaction->LoadScene(std::string(SceneTransaction::kGameScene));
}

// ---- failures -----------------------------------------------------------------------------------------------

void RoomConnection::OnDisconnected(engine::protocol::DisconnectCause cause) {
    // The master server is no longer reached: a later attempt must wait for it again.
    isConnectedToMaster = false;
    RefreshButtons();
    if (!IsTimeOutCause(cause)) return;
    HandleTimeOut();
}

void RoomConnection::HandleTimeOut() {
    engine::Log::Info("Handle time out");
    joining_ = false;
    // Stops waiting join routines, which would otherwise go on sending requests or fall back a
    // second time.
    StopAllRoutines();
    // What was gained since the last save must survive the reload.
    SaveNow();
    SceneTransaction* transaction = sceneTransaction_.Get();
    HideBarLoadPanel();
    if (transaction) transaction->DeactivateAnimation();
    // barJoin_ covers a bar join that fails while the location still names the sector. Such a
    // player is sent to the bar, with LostConnection set, and not back to the sector.
    if (barJoin_ || InBarHub()) {
        if (CurrentLocationManager* locations = CurrentLocationManager::Instance()) locations->LostConnection = true;
        if (transaction) transaction->LoadScene(std::string(kBarScene));
        return;
    }
    const std::string sector = SectorScene();
    if (transaction && !sector.empty()) transaction->LoadScene(sector);
}

// The common end of an attempt that yields no room. It clears joining_ before the buttons are
// refreshed, so the player can try again, and closes any connection that is still open.
void RoomConnection::FallBackOffline(std::string_view why) {
    engine::Log::Warning("going online ended without a room: {}; the sector goes on offline", why);
    joining_ = false;
    StopAllRoutines();
    SaveNow();
    if (engine::SceneObject* emojis = emojisButton.Get()) emojis->SetActive(false);
    if (rooms_ && rooms_->IsConnected()) rooms_->Disconnect();
    HideBarLoadPanel();
    SceneTransaction* transaction = sceneTransaction_.Get();
    if (transaction) transaction->DeactivateAnimation();
    RefreshButtons();
    // In the bar hub the name is left empty on purpose, so the player stays in the scene already
    // loaded.
    const std::string sector = InBarHub() ? std::string() : SectorScene();
    if (transaction && !sector.empty()) transaction->LoadScene(sector);
}

void RoomConnection::OnJoinRoomFailed(std::int16_t code, const std::string& message) {
    GameLog::RegNewLog("Room Connection FAILED");
    const bool bar = InBarHub();
    if (!bar) HideBarLoadPanel();
    if (bar) {
        // A taken name starts no new bar room; any other refusal in the bar does.
        if (code == kRoomNameTaken) return;
        engine::Log::Error("Failed to join or create room: {}", message);
        engine::Scheduler::Current()->Start(CreateNewBarRoom(), Id(), false, "CreateNewBarRoom");
        return;
    }
    // A join by name in a sector: the group routine's retries go on and end offline when none is let in; a
    // join refused with no routine behind it ends offline now.
    engine::Log::Warning("the room could not be joined ({}): {}", code, message);
    // While joining_ is set, LoadGroupRoomRoutine is still counting tries and decides the end
    // itself.
    if (!joining_) FallBackOffline("the room refused the join");
}

void RoomConnection::OnJoinRandomFailed(std::int16_t code, const std::string& message) {
    // The bar's own join counts as the bar's, whatever the location still says: a player who came in by the
    // door may still stand in the sector's location when the bar goes online.
    if (barJoin_ || InBarHub()) {
        engine::Scheduler::Current()->Start(CreateNewBarRoom(), Id(), false, "CreateNewBarRoom");
        return;
    }
    FallBackOffline("no co-op room of this sector is open (" + std::to_string(code) + ": " + message + ")");
}

void RoomConnection::OnCreateRoomFailed(std::int16_t code, const std::string& message) {
    FallBackOffline("the room was not created (" + std::to_string(code) + ": " + message + ")");
}

void RoomConnection::CloseStash() {
    if (StashUI* stash = stashUI.Get()) stash->CloseContainer();
}

void RoomConnection::HideBarLoadPanel() {
    if (BarLoadPanel* panel = barLoadPanel.Get()) panel->Hide();
}

// ---- clearing the sector ------------------------------------------------------------------------------------

void RoomConnection::DestroyAllNpc(bool evenSpawnedLocally) {
    engine::SceneManager* scenes = Scenes();
    if (!scenes) return;
    for (NPC* npc : scenes->FindComponents<NPC>(true)) {
        if (!npc || (npc->IsSpawnedLocally && !evenSpawnedLocally)) continue;
        if (NPCContainer* registry = NPCContainer::Instance()) registry->RemoveNPC(npc);
        if (SceneUnits* units = SceneUnits::Instance()) units->RemoveUnit(npc);
        npc->Owner().Destroy();
    }
    for (DropContainer* container : scenes->FindComponents<DropContainer>(true))
        if (container && !UnderPlayer(container->Owner())) container->Owner().Destroy();
}

void RoomConnection::DestroyAllAnomalies() {
    engine::SceneManager* scenes = Scenes();
    if (!scenes) return;
    for (AnomalyBase* anomaly : scenes->FindComponents<AnomalyBase>(true))
        if (anomaly) anomaly->Owner().Destroy();
}

}  // namespace greyfen
