#pragma once

#include "engine/net/protocol.h"
#include "server/outbox.h"
#include "server/rate_budget.h"
#include "server/server_limits.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace server {

class Room;
struct RoomPlayer;
struct ControlChange;

/// What the server has done so far and holds now, for the log and the figures.
struct ServerCounters {
    std::uint64_t messagesReceived = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t messagesSent = 0;     ///< each receiver counted
    std::uint64_t bytesSent = 0;        ///< each receiver counted
    std::uint64_t messagesRelayed = 0;  ///< calls and streams passed on, each receiver counted
    std::uint64_t kicks = 0;
    std::uint64_t refusals = 0;  ///< connections of another protocol version
    std::uint64_t peers = 0;
    std::uint64_t rooms = 0;
    std::uint64_t cacheEntries = 0;
    std::uint64_t cacheBytes = 0;  ///< everything the rooms keep
};

/// The rules of the room server without any transport: it hears connections, packets and disconnects by
/// peer id, answers through an Outbox, and keeps time by the `now` it is given (seconds). It relays what
/// the players of a room say to each other, keeps what later joiners need, and knows no game rules.
class RoomServerCore {
public:
    RoomServerCore(Outbox& outbox, ServerLimits limits = {}, std::uint64_t seed = std::random_device{}());
    ~RoomServerCore();
    RoomServerCore(const RoomServerCore&) = delete;
    RoomServerCore& operator=(const RoomServerCore&) = delete;

    void OnConnect(PeerId peer, double now);
    /// One packet as it arrived: bounded, checked and decoded here.
    void OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel, double now);
    /// A decoded message of a welcomed peer; `size` is what it took on the wire.
    void OnMessage(PeerId peer, engine::protocol::Message message, std::uint8_t channel, double now, std::size_t size);
    /// The transport lost the peer; a player in a room leaves as inactive where the room allows it.
    void OnDisconnect(PeerId peer, double now);
    /// The transport ended a connection that did not take what it was sent: more than `queueBytes` waited
    /// to go out to it. A player in a room leaves as inactive where the room allows it.
    void OnFellBehind(PeerId peer, std::size_t queueBytes, double now);
    /// Time-outs: peers that never said Hello, inactive players past their time, empty rooms.
    void Tick(double now);
    /// Ends every connection, for a server that stops.
    void DisconnectAll(engine::protocol::DisconnectCause cause, std::string_view reason);

    ServerCounters Counters() const;
    const ServerLimits& Limits() const { return limits_; }

private:
    struct Client {
        PeerId peer = 0;
        double connectedAt = 0;
        bool welcomed = false;
        std::string userId;
        std::string nickName;
        std::string gameVersion;
        Room* room = nullptr;
        std::int64_t number = 0;
        RateBudget reliable;
        RateBudget reliableBytes;
        RateBudget streams;
        RateBudget streamBytes;
    };
    using Message = engine::protocol::Message;

    void Send(PeerId peer, const Message& message, std::uint8_t channel = engine::protocol::kReliableChannel);
    /// False, sending nothing, when the message is larger than a client reads.
    bool Send(std::span<const PeerId> peers, const Message& message,
              std::uint8_t channel = engine::protocol::kReliableChannel);
    void SendEncoded(std::span<const PeerId> peers, const engine::NetBytes& bytes, std::uint8_t channel);
    void Kick(Client& client, engine::protocol::DisconnectCause cause, const std::string& reason, double now);
    void Fail(Client& client, std::int64_t operation, std::int16_t code, const std::string& message);
    std::string Describe(const Client& client) const;

    void OnHello(Client& client, engine::protocol::Hello& hello, double now);
    void OnCreateRoom(Client& client, engine::protocol::CreateRoom& create, double now);
    /// Makes the room and lets the client in as its master; a refusal is told as a failure of the kind given.
    void Create(Client& client, engine::protocol::CreateRoom& create, std::int64_t kind, double now);
    void OnJoinRoom(Client& client, engine::protocol::JoinRoom& join, double now);
    void OnJoinRandomRoom(Client& client, engine::protocol::JoinRandomRoom& join, double now);
    void OnSetProperties(Client& client, engine::protocol::SetProperties& set, double now);
    void OnInstantiate(Client& client, engine::protocol::Instantiate& object, double now, std::size_t size);
    void OnDestroy(Client& client, const engine::protocol::Destroy& destroy);
    void OnTransferOwnership(Client& client, const engine::protocol::TransferOwnership& transfer, double now);
    void OnCall(Client& client, engine::protocol::Call& call, double now, std::size_t size);
    void OnStream(Client& client, engine::protocol::Stream& stream);

    /// Whether a room may keep `entries` more entries of `bytes` more bytes; when not, the client is kicked.
    bool MayKeep(Client& client, const Room& room, std::size_t entries, std::size_t bytes, double now);
    /// Whether a view id names something of the room: a scene view, or an object it keeps.
    bool KnowsView(Room& room, std::int64_t viewId);
    /// Whether a room takes no new player: as many as it may list, or no number left to give.
    bool IsFull(const Room& room) const;
    /// Lets a player in: false, changing nothing, when its Joined would be more than a client reads.
    bool Enter(Client& client, Room& room, RoomPlayer& player, bool created, bool rejoined, double now);
    /// Gives an inactive player's place back to the client of its user id; a refusal is told as a failure of the
    /// kind given.
    void TakeBack(Client& client, Room& room, RoomPlayer& player, const engine::NetDict& properties, std::int64_t kind,
                  double now);
    /// Adds the client as a new player and lets it in; false, with no player added, when it cannot enter.
    bool EnterAsNew(Client& client, Room& room, engine::NetDict properties, double now);
    void Leave(Client& client, bool becomeInactive, double now);
    /// A player's place is given up for good: its objects and buffered calls go when the room says so.
    void RemoveForGood(Room& room, std::int64_t number, double now);
    void ElectMaster(Room& room, std::int64_t leaver, double now);
    /// Counts a change of who drives views in a room; answers the count that its message carries.
    std::int64_t NoteControlChange(Room& room, ControlChange change, double now);
    void CheckEmpty(Room& room, double now);
    void CloseRoom(Room& room);
    void DropClient(PeerId peer, double now);

    Outbox& outbox_;
    ServerLimits limits_;
    std::mt19937_64 random_;
    std::unordered_map<PeerId, Client> clients_;
    std::deque<std::pair<double, PeerId>> awaitingHello_;
    std::size_t cacheBytes_ = 0;  // before the rooms, which count into it until they go
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms_;  // by game version and name
    std::map<std::uint64_t, Room*> roomsByAge_;
    std::uint64_t nextRoomSerial_ = 1;
    double nextRoomCheck_ = 0;
    ServerCounters counters_;
};

}  // namespace server
