#pragma once

#include "engine/net/protocol.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

/// Where the room server is.
struct ServerAddress {
    std::string host = "127.0.0.1";
    std::uint16_t port = protocol::kDefaultPort;

    /// "HOST" or "HOST:PORT"; nothing when the text is not one (an empty host, a port out of range).
    static std::optional<ServerAddress> Parse(std::string_view text);
    std::string ToString() const;
};

struct ConnectSettings {
    ServerAddress server;
    std::string gameVersion = "104";  ///< only clients of one game version see each other's rooms
    std::string nickName;
    std::string userId;          ///< empty: one made for this client, kept for its whole life so that it can rejoin
    double timeoutSeconds = 10;  ///< silence from the server after which the connection counts as lost
    double pingIntervalSeconds = 1;
};

/// A player of the current room as this client knows it.
struct NetPlayer {
    int number = 0;
    std::string userId;
    std::string nickName;
    NetDict properties;
    bool inactive = false;
    bool isLocal = false;
    /// An object of this client that stands for the player (its character); set by the game, never sent.
    Ref<SceneObject> tagObject;
};

/// The room that this client is in.
struct NetRoom {
    std::string name;
    protocol::RoomOptions options;
    NetDict properties;
    int masterNumber = 0;
    /// Every player by number, inactive ones included.
    std::vector<NetPlayer> players;
};

/// What the client layer reports, in the order in which it happened, from inside Service().
class RoomClientListener {
public:
    virtual ~RoomClientListener() = default;
    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(protocol::DisconnectCause) {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    /// The room's objects and buffered calls have all been replayed after OnJoinedRoom.
    virtual void OnReplayDone() {}
    virtual void OnCreateRoomFailed(std::int16_t, const std::string&) {}
    virtual void OnJoinRoomFailed(std::int16_t, const std::string&) {}
    virtual void OnJoinRandomFailed(std::int16_t, const std::string&) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const NetPlayer&) {}
    /// Also when the player only became inactive; the record is still in the room then.
    virtual void OnPlayerLeftRoom(const NetPlayer&) {}
    virtual void OnMasterClientSwitched(const NetPlayer&) {}
    virtual void OnPlayerPropertiesUpdate(const NetPlayer&, const NetDict&) {}
    virtual void OnRoomPropertiesUpdate(const NetDict&) {}
    virtual void OnInstantiated(const protocol::Instantiated&) {}
    virtual void OnDestroyed(std::int64_t) {}
    virtual void OnOwnershipChanged(std::int64_t, int) {}
    virtual void OnCalled(const protocol::Called&) {}
    virtual void OnStreamed(const protocol::Streamed&) {}
};

/// The client side of the room service, without scenes: one connection to a room server, the state of the
/// room it is in, and the operations. It knows nothing of objects; RoomService builds them on top of it.
/// Nothing happens between calls to Service(): it sends, receives and reports there, on the caller's thread.
class RoomClient {
public:
    enum class State { disconnected, connecting, connected, joining, inRoom, leaving, disconnecting };

    explicit RoomClient(RoomClientListener& listener);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    /// Starts a connection; the result comes as OnConnected and OnConnectedToMaster, or as OnDisconnected
    /// with its cause. False when a connection exists or is being made.
    bool Connect(const ConnectSettings& settings);
    /// Ends the connection at once: IsConnected() is false when this returns, OnDisconnected follows with
    /// disconnectByClientLogic, and what was queued (a leave, calls) is still sent first.
    void Disconnect();

    /// Sends, receives and reports. `now` is the caller's clock in seconds; time-outs and pings follow it.
    void Service(double now);
    /// Holding: received messages wait, in order, and nothing is reported until dispatch is on again.
    void SetDispatching(bool on);
    bool Dispatching() const;

    State GetState() const;
    bool IsConnected() const;
    /// Connected, welcomed by the server and not in the middle of a room operation.
    bool IsConnectedAndReady() const;
    bool InRoom() const;
    bool IsMasterClient() const;
    /// The last round trip in milliseconds, measured on a real clock.
    int Ping() const;
    const ConnectSettings& Settings() const;

    // Rooms. Each answers false, doing nothing, when it cannot be sent now; results come as reports.
    bool CreateRoom(const std::string& name, const protocol::RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool RejoinRoom(const std::string& name);
    bool JoinRandomRoom(const NetDict& expectedProperties = {}, int expectedMaxPlayers = 0);
    /// Joins a room at random as JoinRandomRoom does, or, when none matches, makes the named one in the same
    /// step on the server (reported as created, then joined); a refusal comes as a failed creation.
    bool JoinRandomOrCreateRoom(const NetDict& expectedProperties, int expectedMaxPlayers, const std::string& name,
                                const protocol::RoomOptions& options);
    /// Leaves the room; as an inactive player the place is kept for the room's player time-to-live.
    bool LeaveRoom(bool becomeInactive = true);

    const NetRoom* CurrentRoom() const;
    NetRoom* CurrentRoom();
    const NetPlayer* LocalPlayer() const;
    NetPlayer* FindPlayer(int number);
    const NetPlayer* FindPlayer(int number) const;
    const NetPlayer* MasterClient() const;
    /// The active players of the room by number; the others leave this client out.
    std::vector<const NetPlayer*> PlayerList() const;
    std::vector<const NetPlayer*> PlayerListOthers() const;

    /// Properties of the local player or of the room; a null value removes a key. Outside a room the local
    /// player's wait for the next join, which carries them; while a join is under way they are refused.
    bool SetLocalPlayerProperties(const NetDict& properties);
    bool SetRoomProperties(const NetDict& properties);

    // Relayed traffic of the room. A call's own copy is not sent back to this client: the caller runs it.
    bool SendInstantiate(const protocol::Instantiate& object);
    bool SendDestroy(std::int64_t viewId);
    bool SendTransferOwnership(std::int64_t viewId, int newOwner);
    /// Calls are stamped with the changes of control that this client has heard of (protocol::Call::control).
    bool SendCall(protocol::Call call);
    /// A call that stands for its view's latest state: it waits for SendHeldCalls, and a later held call of
    /// the same view, method, target and receiver takes its place unsent. Whatever else goes out through the
    /// view (a call sent at once, its destruction, a change of owner) sends what waits for it first, so the
    /// view's own traffic keeps its order; against other views' traffic a held call may arrive later.
    bool HoldCall(protocol::Call call);
    /// Sends the held calls of one view, or of all views for 0, in the order in which their latest copies
    /// were made.
    void SendHeldCalls(std::int64_t viewId = 0);
    /// Unreliable; the latest state wins.
    bool SendStream(const NetArray& entries);
    /// The next free view id of this player's block in this room.
    std::int64_t AllocateViewId();

    struct Counters {
        std::uint64_t messagesSent = 0;
        std::uint64_t messagesReceived = 0;
        std::uint64_t bytesSent = 0;      ///< the messages' own bytes
        std::uint64_t bytesReceived = 0;  ///< the messages' own bytes
        /// Every datagram's bytes, with the transport's headers, acknowledgements and pings, over this
        /// client's connections so far.
        std::uint64_t wireBytesSent = 0;
        std::uint64_t wireBytesReceived = 0;
    };
    Counters GetCounters() const;

    /// What this client has sent since it was made: calls by method, other messages by kind (protocol::KindName);
    /// how many, their bytes, and for calls the most that went through one view in one room.
    struct CallTally {
        std::uint64_t calls = 0;
        std::uint64_t bytes = 0;
        std::uint64_t mostOfOneView = 0;
    };
    std::map<std::string, CallTally, std::less<>> CallsSent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
