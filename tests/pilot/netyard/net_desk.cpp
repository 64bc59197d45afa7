#include "pilot/netyard/net_desk.h"

#include "engine/net/network_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/services/random.h"

#include <fmt/format.h>

namespace netyard {

void NetYardDesk::Describe(engine::Schema<NetYardDesk>& schema) {
    schema.Optional("roomName", &NetYardDesk::roomName_);
    schema.Optional("nickName", &NetYardDesk::nickName_);
    schema.Optional("maxPlayers", &NetYardDesk::maxPlayers_);
    schema.Optional("playerTtl", &NetYardDesk::playerTtl_);
    schema.Optional("cleanupOnLeave", &NetYardDesk::cleanupOnLeave_);
    schema.Optional("tokenTemplate", &NetYardDesk::tokenTemplate_);
    schema.Optional("paints", &NetYardDesk::paints_);
    schema.Optional("spawnFrom", &NetYardDesk::spawnFrom_);
    schema.Optional("spawnSpacing", &NetYardDesk::spawnSpacing_);
    schema.Action("Connect", &NetYardDesk::Connect);
    schema.Action("CreateRoom", &NetYardDesk::CreateRoom);
    schema.Action("JoinRoom", &NetYardDesk::JoinRoom);
    schema.Action("JoinRandom", &NetYardDesk::JoinRandom);
    schema.Action("LeaveRoom", &NetYardDesk::LeaveRoom);
    schema.Action("Disconnect", &NetYardDesk::Disconnect);
    schema.Action("Spawn", &NetYardDesk::Spawn);
    schema.Action("Ring", &NetYardDesk::Ring);
    schema.Action("Paint", &NetYardDesk::Paint);
}

engine::RoomService& NetYardDesk::Service() const {
    engine::RoomService* service = engine::RoomService::Find();
    if (!service) throw std::runtime_error("the game runs no room service");
    return *service;
}

void NetYardDesk::Note(std::string line) {
    engine::Log::Info("[NetYardDesk] {}", line);
    journal_.push_back(std::move(line));
}

void NetYardDesk::OnEnable() {
    engine::RoomService& service = Service();
    service.OnConnected.Add(this, &NetYardDesk::Connected);
    service.OnConnectedToMaster.Add(this, &NetYardDesk::ConnectedToMaster);
    service.OnDisconnected.Add(this, &NetYardDesk::Disconnected);
    service.OnJoinedRoom.Add(this, &NetYardDesk::JoinedRoom);
    service.OnCreatedRoom.Add(this, &NetYardDesk::CreatedRoom);
    service.OnJoinRoomFailed.Add(this, &NetYardDesk::JoinFailed);
    service.OnCreateRoomFailed.Add(this, &NetYardDesk::CreateFailed);
    service.OnJoinRandomFailed.Add(this, &NetYardDesk::RandomFailed);
    service.OnLeftRoom.Add(this, &NetYardDesk::LeftRoom);
    service.OnPlayerEnteredRoom.Add(this, &NetYardDesk::PlayerEntered);
    service.OnPlayerLeftRoom.Add(this, &NetYardDesk::PlayerLeft);
    service.OnMasterClientSwitched.Add(this, &NetYardDesk::MasterSwitched);
}

void NetYardDesk::OnDisable() {
    engine::RoomService* service = engine::RoomService::Find();
    if (!service) return;
    service->OnConnected.Remove(this, &NetYardDesk::Connected);
    service->OnConnectedToMaster.Remove(this, &NetYardDesk::ConnectedToMaster);
    service->OnDisconnected.Remove(this, &NetYardDesk::Disconnected);
    service->OnJoinedRoom.Remove(this, &NetYardDesk::JoinedRoom);
    service->OnCreatedRoom.Remove(this, &NetYardDesk::CreatedRoom);
    service->OnJoinRoomFailed.Remove(this, &NetYardDesk::JoinFailed);
    service->OnCreateRoomFailed.Remove(this, &NetYardDesk::CreateFailed);
    service->OnJoinRandomFailed.Remove(this, &NetYardDesk::RandomFailed);
    service->OnLeftRoom.Remove(this, &NetYardDesk::LeftRoom);
    service->OnPlayerEnteredRoom.Remove(this, &NetYardDesk::PlayerEntered);
    service->OnPlayerLeftRoom.Remove(this, &NetYardDesk::PlayerLeft);
    service->OnMasterClientSwitched.Remove(this, &NetYardDesk::MasterSwitched);
}

void NetYardDesk::Connect() {
    engine::RoomService& service = Service();
    if (service.Settings().nickName.empty())
        service.Settings().nickName = fmt::format("{}-{}", nickName_, engine::Random::Shared().Range(100, 1000));
    if (!service.ConnectUsingSettings()) Note("connect refused");
}

void NetYardDesk::CreateRoom() {
    engine::protocol::RoomOptions options;
    options.maxPlayers = maxPlayers_;
    options.playerTtl = playerTtl_;
    options.cleanupCacheOnLeave = cleanupOnLeave_;
    if (!Service().CreateRoom(roomName_, options)) Note("create refused");
}

void NetYardDesk::JoinRoom() {
    if (!Service().JoinRoom(roomName_)) Note("join refused");
}

void NetYardDesk::JoinRandom() {
    if (!Service().JoinRandomRoom({}, maxPlayers_)) Note("random join refused");
}

void NetYardDesk::LeaveRoom() {
    if (!Service().LeaveRoom(true)) Note("leave refused");
}

void NetYardDesk::Disconnect() { Service().Disconnect(); }

void NetYardDesk::Spawn() {
    const engine::NetPlayer* local = Service().LocalPlayer();
    const float offset = local ? static_cast<float>(local->number) * spawnSpacing_ : 0.0f;
    token_ = Service().Instantiate(tokenTemplate_, {spawnFrom_ + offset, 0});
    if (!token_) Note("spawn failed");
}

void NetYardDesk::Ring() {
    auto* view = token_ ? token_->GetComponent<engine::NetworkView>() : nullptr;
    if (!view) {
        Note("no token to ring");
        return;
    }
    view->Call("Ring", engine::protocol::CallTarget::allBuffered, ++rings_);
}

void NetYardDesk::Paint() {
    auto* view = token_ ? token_->GetComponent<engine::NetworkView>() : nullptr;
    if (!view || paints_.empty()) {
        Note("no token to paint");
        return;
    }
    view->CallSuperseding("Paint", paints_[static_cast<std::size_t>(paintsDone_++) % paints_.size()]);
}

void NetYardDesk::Connected() { Note("connected"); }
void NetYardDesk::ConnectedToMaster() { Note("ready"); }
void NetYardDesk::Disconnected(engine::protocol::DisconnectCause cause) {
    lastCause_ = static_cast<int>(cause);
    Note(fmt::format("disconnected {}", lastCause_));
}
void NetYardDesk::JoinedRoom() {
    const engine::NetRoom* room = Service().CurrentRoom();
    Note(fmt::format("joined {}", room ? room->name : std::string("?")));
}
void NetYardDesk::CreatedRoom() { Note("created"); }
void NetYardDesk::JoinFailed(std::int16_t code, const std::string&) { Note(fmt::format("join failed {}", code)); }
void NetYardDesk::CreateFailed(std::int16_t code, const std::string&) { Note(fmt::format("create failed {}", code)); }
void NetYardDesk::RandomFailed(std::int16_t code, const std::string&) { Note(fmt::format("random failed {}", code)); }
void NetYardDesk::LeftRoom() { Note("left"); }
void NetYardDesk::PlayerEntered(const engine::NetPlayer& player) {
    Note(fmt::format("entered {} {}", player.number, player.nickName));
}
void NetYardDesk::PlayerLeft(const engine::NetPlayer& player) {
    Note(fmt::format("player left {}{}", player.number, player.inactive ? " inactive" : ""));
}
void NetYardDesk::MasterSwitched(const engine::NetPlayer& player) { Note(fmt::format("master {}", player.number)); }

nlohmann::json NetYardDesk::State() const {
    engine::RoomService& service = Service();
    const engine::NetRoom* room = service.CurrentRoom();
    nlohmann::json players = nlohmann::json::array();  // inactive ones too, which PlayerList leaves out
    if (room)
        for (const engine::NetPlayer& player : room->players)
            players.push_back({{"number", player.number},
                               {"nickName", player.nickName},
                               {"local", player.isLocal},
                               {"inactive", player.inactive}});
    const engine::NetPlayer* local = service.LocalPlayer();
    return {{"connected", service.IsConnected()},
            {"ready", service.IsConnectedAndReady()},
            {"inRoom", service.InRoom()},
            {"master", service.IsMasterClient()},
            {"room", room ? nlohmann::json(room->name) : nlohmann::json()},
            {"masterNumber", room ? room->masterNumber : 0},
            {"number", local ? local->number : 0},
            {"players", players},
            {"lastCause", lastCause_},
            {"timeoutSeconds", service.Settings().timeoutSeconds},
            {"journal", journal_}};
}

}  // namespace netyard
