#pragma once

#include "engine/net/room_client.h"
#include "engine/scene/engine.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NetworkView;
class Scene;
class SceneObject;

/// The room service as the game sees it: the connection and the room of RoomClient, reported as events on
/// the main thread, and the objects of the room in the scenes. Added to the engine as a system: it receives
/// in the network step of each frame and streams and sends at the end of it.
///
/// Objects are made from templates by name (the file name of a template under "templates/", unique there),
/// numbered from the creator's block of view ids, built with their view set before any of their components
/// comes alive, and made on every client of the room, later joiners included. Remote calls go by the view id
/// and the method's name; see NetworkView.
class RoomService final : public System {
public:
    explicit RoomService(Engine& engine);
    ~RoomService() override;

    /// The engine's room service, or nullptr when it has none.
    static RoomService* Find();
    /// The room service while this client is in a room, else nullptr.
    static RoomService* Joined();

    ConnectSettings& Settings() { return settings_; }
    /// The chat application, kept with the room service's settings: the engine's chat service connects its
    /// clients to it.
    std::string& ChatAppId() { return chatAppId_; }
    /// Runs before each connection when no server was set: it may start a server in this process, or find
    /// one already there, and answers the address to use; nothing means no server can be had.
    void SetLocalServer(std::function<std::optional<ServerAddress>()> starter) { localServer_ = std::move(starter); }
    /// Whether a server address was given (otherwise the local one is used).
    void SetServerConfigured(bool configured) { serverConfigured_ = configured; }

    // Connection.
    bool ConnectUsingSettings();
    void Disconnect();
    bool IsConnected() const;
    bool IsConnectedAndReady() const;
    bool InRoom() const;
    bool IsMasterClient() const;
    int Ping() const;
    RoomClient& Client() { return *client_; }

    // Rooms.
    bool CreateRoom(const std::string& name, const protocol::RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool RejoinRoom(const std::string& name);
    bool JoinRandomRoom(const NetDict& expectedProperties = {}, int expectedMaxPlayers = 0);
    /// A join at random that makes the named room when none matches (reported as created, then joined).
    bool JoinRandomOrCreateRoom(const NetDict& expectedProperties, int expectedMaxPlayers, const std::string& name,
                                const protocol::RoomOptions& options);
    bool LeaveRoom(bool becomeInactive = true);
    const NetRoom* CurrentRoom() const;
    const NetPlayer* LocalPlayer() const;
    const NetPlayer* MasterClient() const;
    NetPlayer* FindPlayer(int number);
    std::vector<const NetPlayer*> PlayerList() const;
    std::vector<const NetPlayer*> PlayerListOthers() const;
    bool SetLocalPlayerProperties(const NetDict& properties);
    bool SetRoomProperties(const NetDict& properties);

    // Scenes in step with the master client.
    void SetAutomaticallySyncScene(bool on) { syncScene_ = on; }
    bool AutomaticallySyncScene() const { return syncScene_; }
    /// While off, received messages wait in order and nothing is reported.
    void SetMessageQueueRunning(bool on);
    bool MessageQueueRunning() const { return queueRunning_; }
    /// Loads a scene in place of the others; as master client in a room with scene sync on, every client of
    /// the room follows. Dispatch is held until the scene is up. The load is returned so that its progress
    /// can be shown.
    std::shared_ptr<SceneLoad> LoadScene(const std::string& name);

    // Objects.
    /// An object owned by the local player (offline: a plain instance with a view of its own).
    SceneObject* Instantiate(std::string_view templateName, glm::vec2 position, float rotation = 0, int group = 0,
                             NetArray data = {});
    /// An object owned by the room and driven by the master client; only the master client may make one.
    SceneObject* InstantiateRoomObject(std::string_view templateName, glm::vec2 position, float rotation = 0,
                                       int group = 0, NetArray data = {});
    /// Destroys an object for every client. A repeat, or an object already gone, is no fault.
    void Destroy(SceneObject& object);
    void Destroy(NetworkView& view);
    /// The view with an id in any loaded scene, hidden ones included; nullptr when there is none.
    NetworkView* FindView(std::int64_t viewId);

    /// Network ticks a second in which views stream their state.
    void SetSerializationRate(int perSecond) { serializationRate_ = perSecond; }
    int SerializationRate() const { return serializationRate_; }
    /// A view whose streamed state has not changed since the tick before goes out only every so many ticks,
    /// so that copies that missed a tick (the stream is unreliable) still catch up; a player's entering sends
    /// every view's state with the next tick. 1 streams every view every tick.
    void SetQuietTicks(int ticks) { quietTicks_ = ticks; }

    // Reports, raised on the main thread in the order they happened.
    Event<> OnConnected;
    Event<> OnConnectedToMaster;
    Event<protocol::DisconnectCause> OnDisconnected;
    Event<> OnCreatedRoom;
    Event<> OnJoinedRoom;
    Event<std::int16_t, const std::string&> OnCreateRoomFailed;
    Event<std::int16_t, const std::string&> OnJoinRoomFailed;
    Event<std::int16_t, const std::string&> OnJoinRandomFailed;
    Event<> OnLeftRoom;
    Event<const NetPlayer&> OnPlayerEnteredRoom;
    Event<const NetPlayer&> OnPlayerLeftRoom;
    Event<const NetPlayer&> OnMasterClientSwitched;
    Event<const NetPlayer&, const NetDict&> OnPlayerPropertiesUpdate;
    Event<const NetDict&> OnRoomPropertiesUpdate;

    // System.
    void Network() override;
    void LateFrame() override;

private:
    friend class NetworkView;
    struct Impl;  // also the listener of the client, turning its reports into objects and events

    // What the views ask of the room.
    void RegisterView(NetworkView& view);
    void ForgetView(NetworkView& view);
    int ControllerOf(const NetworkView& view) const;
    bool Networked(const NetworkView& view) const;
    bool Controls(const NetworkView& view) const;
    void SendCall(NetworkView& view, std::string_view method, protocol::CallTarget target, NetArray arguments,
                  bool supersede, int player = 0, bool latest = false);
    void SendTransfer(NetworkView& view, int newOwner);
    SceneObject* Make(std::string_view templateName, glm::vec2 position, float rotation, int group, NetArray data,
                      bool roomObject);

    Engine& engine_;
    ConnectSettings settings_;
    std::string chatAppId_ = "greyfen";
    std::function<std::optional<ServerAddress>()> localServer_;
    bool serverConfigured_ = false;
    std::unique_ptr<RoomClient> client_;
    std::unique_ptr<Impl> impl_;
    bool syncScene_ = false;
    bool queueRunning_ = true;
    int serializationRate_ = 10;
    int quietTicks_ = 10;
};

}  // namespace engine
