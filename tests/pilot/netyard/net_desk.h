#pragma once

#include "engine/net/room_service.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace netyard {

/// The test room's desk: buttons call its actions, and it keeps a journal of every report of the room
/// service, so that a playthrough can read what each client heard and in what order.
class NetYardDesk final : public engine::Component {
public:
    static void Describe(engine::Schema<NetYardDesk>& schema);

    void Connect();
    void CreateRoom();
    void JoinRoom();
    void JoinRandom();
    void LeaveRoom();
    void Disconnect();
    /// Makes this client's token, at spawnFrom plus spawnSpacing times the local player's number along x.
    void Spawn();
    /// Rings the local player's token: a buffered call to all, counted.
    void Ring();
    /// Paints the local player's token: a superseding buffered call, so only the last colour is kept.
    void Paint();

    nlohmann::json State() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoomService& Service() const;
    void Note(std::string line);

    void Connected();
    void ConnectedToMaster();
    void Disconnected(engine::protocol::DisconnectCause cause);
    void JoinedRoom();
    void CreatedRoom();
    void JoinFailed(std::int16_t code, const std::string& message);
    void CreateFailed(std::int16_t code, const std::string& message);
    void RandomFailed(std::int16_t code, const std::string& message);
    void LeftRoom();
    void PlayerEntered(const engine::NetPlayer& player);
    void PlayerLeft(const engine::NetPlayer& player);
    void MasterSwitched(const engine::NetPlayer& player);

    std::string roomName_ = "Yard";
    std::string nickName_ = "Pilot";
    int maxPlayers_ = 4;
    int playerTtl_ = 240;
    bool cleanupOnLeave_ = false;
    std::string tokenTemplate_ = "NetYardToken";
    std::vector<std::string> paints_ = {"red", "green", "blue"};
    float spawnFrom_ = -8;
    float spawnSpacing_ = 5;

    std::vector<std::string> journal_;
    int rings_ = 0;
    int paintsDone_ = 0;
    int lastCause_ = -1;
    engine::Ref<engine::SceneObject> token_;
};

}  // namespace netyard
