#pragma once

#include "engine/net/net_value.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The messages that the room service's client and server exchange. Every message is one byte of kind
/// followed by its fields in declaration order, each in the form that NetWriter gives it. The server relays
/// what rooms say to each other and knows no game rules.
namespace engine::protocol {

/// Raised whenever a message changes shape. A peer that says another number in its Hello is refused.
inline constexpr std::int64_t kVersion = 5;
inline constexpr std::uint16_t kDefaultPort = 7104;
inline constexpr std::uint16_t kDefaultHttpPort = 7180;

/// ENet channels: operations and calls reliable and in order; streamed state unreliable, latest wins.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStreamChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

/// A view id below this is a view placed in a scene, the same on every client. Above it, each player
/// numbers the objects that it creates from its own block: player n uses n * kViewBlock + 1 and up.
inline constexpr std::int64_t kViewBlock = 10000;

/// The room property that names the scene of the room; only the master client may set it.
inline constexpr std::string_view kSceneProperty = "@scene";

/// Why a connection ended, as the room's callers see it. The numbers are part of what callers compare.
enum class DisconnectCause : std::int32_t {
    none = 0,
    exceptionOnConnect = 1,
    dnsExceptionOnConnect = 2,
    serverAddressInvalid = 3,
    exception = 4,
    serverTimeout = 5,
    clientTimeout = 6,
    disconnectByServerLogic = 7,
    disconnectByServerReasonUnknown = 8,
    invalidAuthentication = 9,
    customAuthenticationFailed = 10,
    authenticationTicketExpired = 11,
    maxUsersReached = 12,
    invalidRegion = 13,
    operationNotAllowedInCurrentState = 14,
    disconnectByClientLogic = 15,
    disconnectByOperationLimit = 16,
    disconnectByDisconnectMessage = 17,
    applicationQuit = 18,
};

/// Why an operation was refused (16-bit, as callers compare them).
namespace code {
inline constexpr std::int16_t ok = 0;
inline constexpr std::int16_t operationNotAllowedInCurrentState = -3;
inline constexpr std::int16_t invalidOperation = -2;
inline constexpr std::int16_t serverFull = 32762;
inline constexpr std::int16_t gameClosed = 32764;
inline constexpr std::int16_t gameFull = 32765;
inline constexpr std::int16_t gameIdAlreadyExists = 32766;
inline constexpr std::int16_t joinFailedFoundActiveJoiner = 32746;
inline constexpr std::int16_t joinFailedWithRejoinerNotFound = 32748;
inline constexpr std::int16_t gameDoesNotExist = 32758;
inline constexpr std::int16_t noRandomMatchFound = 32760;
}  // namespace code

/// Who receives a call: everyone (the sender runs its own copy at once), the master client, everyone else, or
/// the one player that the call names; the two buffered kinds are also kept for later joiners.
enum class CallTarget : std::uint8_t {
    all = 0,
    allBuffered = 1,
    master = 2,
    others = 3,
    othersBuffered = 4,
    player = 5,
};

/// The options of a room, fixed when it is created.
struct RoomOptions {
    std::int64_t maxPlayers = 0;         ///< 0: no limit
    std::int64_t playerTtl = 0;          ///< seconds a player who left as inactive keeps its place; -1: always
    std::int64_t emptyRoomTtl = 0;       ///< seconds an empty room stays open
    bool cleanupCacheOnLeave = true;     ///< a leaver's objects and buffered calls go with it
    bool isVisible = true;               ///< found by a join at random
    bool isOpen = true;                  ///< takes new players
    bool publishPropertiesToAll = true;  ///< player-property changes reach every player, the changer too
    NetDict customProperties;

    template <class V>
    void Visit(V& v) {
        v(maxPlayers), v(playerTtl), v(emptyRoomTtl), v(cleanupCacheOnLeave), v(isVisible), v(isOpen),
            v(publishPropertiesToAll), v(customProperties);
    }
};

struct PlayerState {
    std::int64_t number = 0;
    std::string userId;
    std::string nickName;
    NetDict properties;
    bool inactive = false;

    template <class V>
    void Visit(V& v) {
        v(number), v(userId), v(nickName), v(properties), v(inactive);
    }
};

// ---- client to server ------------------------------------------------------------------------------------

/// The first message of a connection. The version comes first so that any later layout can still be read.
struct Hello {
    std::int64_t protocolVersion = kVersion;
    std::string gameVersion;
    std::string userId;  ///< empty: the server makes one
    std::string nickName;
    template <class V>
    void Visit(V& v) {
        v(protocolVersion), v(gameVersion), v(userId), v(nickName);
    }
};

struct Ping {
    double clientTime = 0;
    template <class V>
    void Visit(V& v) {
        v(clientTime);
    }
};

struct CreateRoom {
    std::string name;
    RoomOptions options;
    NetDict playerProperties;
    template <class V>
    void Visit(V& v) {
        v(name), v(options), v(playerProperties);
    }
};

struct JoinRoom {
    std::string name;
    bool rejoin = false;  ///< take back one's own place as an inactive player
    NetDict playerProperties;
    template <class V>
    void Visit(V& v) {
        v(name), v(rejoin), v(playerProperties);
    }
};

struct JoinRandomRoom {
    std::int64_t expectedMaxPlayers = 0;  ///< 0: any
    NetDict expectedProperties;           ///< every one must equal the room's
    NetDict playerProperties;
    /// When no room matches, the room to make instead in the same step: two players who look at once for a
    /// room that is not there yet end in one room, the first making it and the second finding it.
    bool createIfNone = false;
    std::string createName;
    RoomOptions createOptions;
    template <class V>
    void Visit(V& v) {
        v(expectedMaxPlayers), v(expectedProperties), v(playerProperties), v(createIfNone), v(createName),
            v(createOptions);
    }
};

struct LeaveRoom {
    bool becomeInactive = false;
    template <class V>
    void Visit(V& v) {
        v(becomeInactive);
    }
};

/// Properties of the room (actor 0) or of one player; a null value removes a key.
struct SetProperties {
    std::int64_t actor = 0;
    NetDict properties;
    template <class V>
    void Visit(V& v) {
        v(actor), v(properties);
    }
};

struct Instantiate {
    std::int64_t viewId = 0;
    std::string templateName;
    glm::vec2 position{};
    double rotation = 0;
    std::int64_t group = 0;
    NetArray data;
    bool roomObject = false;  ///< owned by the room, driven by the master client
    template <class V>
    void Visit(V& v) {
        v(viewId), v(templateName), v(position), v(rotation), v(group), v(data), v(roomObject);
    }
};

struct Destroy {
    std::int64_t viewId = 0;
    template <class V>
    void Visit(V& v) {
        v(viewId);
    }
};

struct TransferOwnership {
    std::int64_t viewId = 0;
    std::int64_t newOwner = 0;
    template <class V>
    void Visit(V& v) {
        v(viewId), v(newOwner);
    }
};

struct Call {
    std::int64_t viewId = 0;
    std::string method;
    CallTarget target = CallTarget::all;
    NetArray arguments;
    bool supersede = false;   ///< a buffered call that replaces the sender's earlier buffered copy
    std::int64_t player = 0;  ///< the receiver of a call to CallTarget::player
    /// The changes of control that the sender had heard of when it made the call (see Joined::control): the
    /// server marks the call with what the sender was then, not with what a change since has made it.
    std::int64_t control = 0;
    template <class V>
    void Visit(V& v) {
        v(viewId), v(method), v(target), v(arguments), v(supersede), v(player), v(control);
    }
};

/// The streamed state of the sender's views in one network tick: [viewId, state] pairs.
struct Stream {
    NetArray entries;
    template <class V>
    void Visit(V& v) {
        v(entries);
    }
};

// ---- server to client ------------------------------------------------------------------------------------

struct Welcome {
    std::string userId;
    double serverTime = 0;
    template <class V>
    void Visit(V& v) {
        v(userId), v(serverTime);
    }
};

/// A connection that the server will not take, with a sentence for the log. Its layout never changes.
struct Refused {
    std::int64_t serverVersion = kVersion;
    std::string reason;
    template <class V>
    void Visit(V& v) {
        v(serverVersion), v(reason);
    }
};

/// Sent just before the server ends a connection; the cause is what the client reports.
struct Kicked {
    DisconnectCause cause = DisconnectCause::disconnectByServerLogic;
    std::string reason;
    template <class V>
    void Visit(V& v) {
        v(cause), v(reason);
    }
};

struct Pong {
    double clientTime = 0;
    double serverTime = 0;
    template <class V>
    void Visit(V& v) {
        v(clientTime), v(serverTime);
    }
};

/// An operation that the server refused: the kind of the request, a code, a sentence.
struct OperationFailed {
    std::int64_t operation = 0;
    std::int16_t code = 0;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v(operation), v(code), v(message);
    }
};

/// This client is in a room. What the room keeps (objects, buffered calls) follows as replayed messages,
/// then ReplayDone.
struct Joined {
    std::string name;
    RoomOptions options;
    NetDict properties;
    std::vector<PlayerState> players;  ///< by number, inactive ones included
    std::int64_t localNumber = 0;
    std::int64_t masterNumber = 0;
    bool created = false;
    std::int64_t nextViewId = 0;  ///< the first free id of this player's block
    /// The room's count of changes of who drives its views (a new master, a view's new owner, a player who
    /// came or went); each message of such a change carries the count with it, and calls carry back the
    /// latest that their sender had heard of.
    std::int64_t control = 0;
    template <class V>
    void Visit(V& v) {
        v(name), v(options), v(properties), v(players), v(localNumber), v(masterNumber), v(created), v(nextViewId),
            v(control);
    }
};

struct ReplayDone {
    template <class V>
    void Visit(V&) {}
};

struct Left {
    template <class V>
    void Visit(V&) {}
};

struct PlayerJoined {
    PlayerState player;
    bool rejoined = false;
    std::int64_t control = 0;  ///< the room's count of changes of control with this one (Joined::control)
    template <class V>
    void Visit(V& v) {
        v(player), v(rejoined), v(control);
    }
};

struct PlayerLeft {
    std::int64_t number = 0;
    bool inactive = false;
    std::int64_t control = 0;  ///< as in PlayerJoined
    template <class V>
    void Visit(V& v) {
        v(number), v(inactive), v(control);
    }
};

struct MasterChanged {
    std::int64_t number = 0;
    std::int64_t control = 0;  ///< as in PlayerJoined
    template <class V>
    void Visit(V& v) {
        v(number), v(control);
    }
};

struct PropertiesChanged {
    std::int64_t actor = 0;  ///< 0: the room
    NetDict properties;      ///< null values were removed
    std::int64_t sender = 0;
    template <class V>
    void Visit(V& v) {
        v(actor), v(properties), v(sender);
    }
};

struct Instantiated {
    std::int64_t creator = 0;
    Instantiate object;
    std::int64_t owner = 0;  ///< 0: the room
    bool replay = false;
    template <class V>
    void Visit(V& v) {
        v(creator), v(object), v(owner), v(replay);
    }
};

struct Destroyed {
    std::int64_t viewId = 0;
    template <class V>
    void Visit(V& v) {
        v(viewId);
    }
};

struct OwnershipChanged {
    std::int64_t viewId = 0;
    std::int64_t owner = 0;
    std::int64_t control = 0;  ///< as in PlayerJoined
    template <class V>
    void Visit(V& v) {
        v(viewId), v(owner), v(control);
    }
};

/// What the sender of a call was in its room when it made the call, as the server knows it: a set of these
/// bits. The server judges by the changes of control that the sender had heard of then (Call::control), so a
/// call that waited for a network tick keeps the role that its sender had; it takes back only changes made
/// by others a short while before it arrived, and never any from before the sender's entry into the room.
/// A buffered call keeps the mark it was taken with, so that a replay is judged by what its sender was then,
/// not by who leads the room or holds the view by the time it is replayed.
namespace sender_role {
inline constexpr std::int64_t master = 1;  ///< the room's master client
inline constexpr std::int64_t owner = 2;   ///< the owner of the view that the call goes to
/// The view's controller: its owner while the owner is in the room, else the master client.
inline constexpr std::int64_t controller = 4;
}  // namespace sender_role

/// A remote call, with its sender and the sender's role as the server knows them.
struct Called {
    std::int64_t sender = 0;
    std::int64_t viewId = 0;
    std::string method;
    NetArray arguments;
    bool replay = false;
    std::int64_t role = 0;  ///< bits of sender_role
    template <class V>
    void Visit(V& v) {
        v(sender), v(viewId), v(method), v(arguments), v(replay), v(role);
    }
};

struct Streamed {
    std::int64_t sender = 0;
    NetArray entries;
    template <class V>
    void Visit(V& v) {
        v(sender), v(entries);
    }
};

using Message = std::variant<Hello, Ping, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom, SetProperties, Instantiate,
                             Destroy, TransferOwnership, Call, Stream, Welcome, Refused, Kicked, Pong, OperationFailed,
                             Joined, ReplayDone, Left, PlayerJoined, PlayerLeft, MasterChanged, PropertiesChanged,
                             Instantiated, Destroyed, OwnershipChanged, Called, Streamed>;

/// The kind byte of a message: its place in Message, which is why new kinds only ever go at the end.
template <class M>
constexpr std::int64_t KindOf() {
    return static_cast<std::int64_t>(Message(M{}).index());
}
std::int64_t KindOf(const Message& message);
/// The name of a kind, for log lines.
std::string_view KindName(std::int64_t kind);

NetBytes Encode(const Message& message);

/// A message read from outside, or why not: a fault ends with the first thing that does not fit, and nothing
/// of a faulty message is used.
struct Decoded {
    std::optional<Message> message;
    std::string fault;
};
Decoded Decode(std::span<const std::uint8_t> bytes, NetLimits limits = {});

/// The protocol version in a Hello, read without the rest of it, so that a peer of another version gets a
/// clear refusal rather than a decoding fault.
std::optional<std::int64_t> PeekHelloVersion(std::span<const std::uint8_t> bytes);

}  // namespace engine::protocol
