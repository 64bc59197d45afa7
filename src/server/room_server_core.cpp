/*
 * Holds the rules of the rooms apart from the network: connects, messages, disconnects and ticks
 * come in with the current time, and answers go out through the Outbox. OnReceive checks budgets
 * and the protocol version and decodes, OnMessage picks the handler, and a handler checks the
 * request, relays it and keeps what later joiners need. Clients point to rooms without owning
 * them; rooms_ owns them and roomsByAge_ refers to the same ones. Kicking erases the Client and
 * closing erases the Room, so code that may have done either must not touch its reference again.
 * Nothing here locks, so calls must come one at a time.
 */
#include "server/room_server_core.h"

#include "engine/services/log.h"
#include "server/room.h"

#include <fmt/format.h>

#include <algorithm>

namespace server {

namespace protocol = engine::protocol;
using engine::Log;
using protocol::DisconnectCause;

namespace {

// Players and rooms whose time has run out go at the first check after that, up to this many
// seconds late.
constexpr double kRoomCheckInterval = 0.25;
// What a kept message costs beyond the bytes it came in.
constexpr std::size_t kEntryBytes = 64;

// Ids below the first block belong to views placed in scenes, which no player makes.
bool IsSceneView(std::int64_t viewId) { return viewId > 0 && viewId < protocol::kViewBlock; }

// Player n owns the ids from n * kViewBlock + 1 up to the one before the next multiple. Were the
// block 1000, player 2 would own 2001 to 2999, and 2000 and 3000 would belong to nobody.
bool InBlock(std::int64_t viewId, std::int64_t number) {
    const std::int64_t first = number * protocol::kViewBlock + 1;
    return viewId >= first && viewId < first + protocol::kViewBlock - 1;
}

bool IsBuffered(protocol::CallTarget target) {
    return target == protocol::CallTarget::allBuffered || target == protocol::CallTarget::othersBuffered;
}

/// Text from a client as a log line shows it: control characters, which could make a line pass for several or
/// drive a terminal, show as '?'.
std::string Shown(std::string_view text) {
    std::string shown(text);
    // The cast matters where char is signed: the bytes of UTF-8 text beyond ASCII would be
    // negative there and pass for control characters.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

/// Kinds that only a server sends: a client that sends one is not speaking the protocol.
bool IsServerKind(const protocol::Message& message) {
    // Relies on the order of the message kinds: those from Welcome on are the server's. A new
    // client message must be placed before it, or its sender is kicked.
    return protocol::KindOf(message) >= protocol::KindOf<protocol::Welcome>();
}

}  // namespace

// The random source makes user ids for clients that give none and names for rooms created without
// one.
RoomServerCore::RoomServerCore(Outbox& outbox, ServerLimits limits, std::uint64_t seed)
    : outbox_(outbox), limits_(limits), random_(seed) {}

// Defined here, where Room is a complete type, as destroying the pointers in rooms_ requires.
RoomServerCore::~RoomServerCore() = default;

// ---- sending ---------------------------------------------------------------------------------------------

void RoomServerCore::Send(PeerId peer, const Message& message, std::uint8_t channel) {
    (void)Send(std::span<const PeerId>(&peer, 1), message, channel);
}

// False means only that the encoded message is too large and went to nobody; an empty list of
// receivers is still a success. Callers that keep a message for later joiners must not keep it
// after a false.
bool RoomServerCore::Send(std::span<const PeerId> peers, const Message& message, std::uint8_t channel) {
    // Checked with nobody to send it to as well: what the room keeps must go to later joiners.
    const engine::NetBytes bytes = protocol::Encode(message);
    if (bytes.size() > engine::NetLimits{}.maxBytes) {  // a call that just fitted, with a sender added
        Log::Warning("a {} of {} bytes is more than a client reads; dropped",
                     protocol::KindName(protocol::KindOf(message)), bytes.size());
        return false;
    }
    if (peers.empty()) return true;
    SendEncoded(peers, bytes, channel);
    // Counted once for each receiver: a call relayed to three players adds three.
    if (std::holds_alternative<protocol::Called>(message) || std::holds_alternative<protocol::Streamed>(message))
        counters_.messagesRelayed += peers.size();
    return true;
}

// For bytes that are already encoded, as Enter has them. The counters take in each addressed peer,
// whether or not the transport then cuts it off.
void RoomServerCore::SendEncoded(std::span<const PeerId> peers, const engine::NetBytes& bytes, std::uint8_t channel) {
    outbox_.Send(peers, bytes, channel);
    counters_.messagesSent += peers.size();
    counters_.bytesSent += peers.size() * bytes.size();
}

std::string RoomServerCore::Describe(const Client& client) const {
    // Before its Hello a client has no name or user id to show.
    if (!client.welcomed) return fmt::format("peer {}", client.peer);
    return fmt::format("peer {} {} ({})", client.peer, Shown(client.nickName), Shown(client.userId));
}

// Ends a connection for breaking a rule or a limit. The client is erased at the end, so callers
// return at once and do not use their reference again.
void RoomServerCore::Kick(Client& client, DisconnectCause cause, const std::string& reason, double now) {
    Log::Info("kick {}: {}", Describe(client), reason);
    ++counters_.kicks;
    // Copied because DropClient erases the client that holds it.
    const PeerId peer = client.peer;
    // Sent before the disconnect, which lets queued messages out first, so the client learns the
    // reason.
    Send(peer, protocol::Kicked{cause, reason});
    outbox_.Disconnect(peer, cause);
    DropClient(peer, now);
}

// Refuses one request and leaves the connection as it is; the operation is the kind of the request
// that failed, by which the client can match the answer.
void RoomServerCore::Fail(Client& client, std::int64_t operation, std::int16_t code, const std::string& message) {
    Send(client.peer, protocol::OperationFailed{operation, code, message});
}

// ---- connections -----------------------------------------------------------------------------------------

void RoomServerCore::OnConnect(PeerId peer, double now) {
    Client& client = clients_[peer];
    client.peer = peer;
    client.connectedAt = now;
    // Reliable messages and streams have budgets of their own, each for count and for bytes, so
    // heavy streaming does not use up what the reliable messages may take.
    client.reliable = RateBudget(limits_.reliablePerSecond, limits_.reliableBurst, now);
    client.reliableBytes = RateBudget(limits_.reliableBytesPerSecond, limits_.reliableBytesBurst, now);
    client.streams = RateBudget(limits_.streamsPerSecond, limits_.streamBurst, now);
    client.streamBytes = RateBudget(limits_.streamBytesPerSecond, limits_.streamBytesBurst, now);
    // Entries are added in the order of connecting and all wait equally long, so Tick needs to
    // look only at the front.
    awaitingHello_.emplace_back(now, peer);
}

void RoomServerCore::OnDisconnect(PeerId peer, double now) {
    const auto found = clients_.find(peer);
    if (found == clients_.end()) return;  // a kicked peer, already gone from the rooms
    Log::Info("{} disconnected", Describe(found->second));
    DropClient(peer, now);
}

void RoomServerCore::OnFellBehind(PeerId peer, std::size_t queueBytes, double now) {
    const auto found = clients_.find(peer);
    // The client may have been kicked while the same message to it overflowed the queue; then it
    // has left its room already.
    if (found == clients_.end()) return;
    Log::Info("kick {}: takes what it is sent too slowly, more than {} bytes wait for it", Describe(found->second),
              queueBytes);
    ++counters_.kicks;
    // The transport has cut the peer off itself, so neither a Kicked nor a disconnect is sent.
    DropClient(peer, now);
}

void RoomServerCore::DropClient(PeerId peer, double now) {
    const auto found = clients_.find(peer);
    if (found == clients_.end()) return;
    // A lost connection asks to leave as inactive, so a room with a playerTtl other than 0 keeps
    // the player's place. This comes before the erase because Leave works on the client.
    if (found->second.room) Leave(found->second, true, now);
    clients_.erase(found);
}

void RoomServerCore::DisconnectAll(DisconnectCause cause, std::string_view reason) {
    // Goes around DropClient, which would erase from the map under this loop and tell each room of
    // every leaver.
    for (auto& [peer, client] : clients_) {
        Send(peer, protocol::Kicked{cause, std::string(reason)});
        outbox_.Disconnect(peer, cause);
    }
    clients_.clear();
    awaitingHello_.clear();
    // Cleared before the rooms that its pointers lead to.
    roomsByAge_.clear();
    rooms_.clear();
}

void RoomServerCore::OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel, double now) {
    const auto found = clients_.find(peer);
    if (found == clients_.end()) return;  // kicked, its disconnect still on its way
    Client& client = found->second;
    ++counters_.messagesReceived;
    counters_.bytesReceived += bytes.size();

    // Traffic on other channels than the stream channel is charged to the reliable budgets.
    const bool stream = channel == protocol::kStreamChannel;
    const bool withinCount = stream ? client.streams.Take(1, now) : client.reliable.Take(1, now);
    // Drawn even when the count was already exceeded. The kick names the bytes only when the count
    // was within its budget.
    const bool withinBytes = stream ? client.streamBytes.Take(static_cast<double>(bytes.size()), now)
                                    : client.reliableBytes.Take(static_cast<double>(bytes.size()), now);
    if (!withinCount || !withinBytes)
        return Kick(client, DisconnectCause::disconnectByOperationLimit,
                    fmt::format("sends more {} than it may", withinCount ? "bytes" : "messages"), now);

    if (!client.welcomed) {
        // The version is read before the whole message is decoded, because a Hello of another
        // version may have a layout that Decode would call faulty.
        const auto version = protocol::PeekHelloVersion(bytes);
        if (!version) return Kick(client, DisconnectCause::disconnectByServerLogic, "did not begin with a Hello", now);
        if (*version != protocol::kVersion) {
            const std::string reason =
                fmt::format("this server speaks protocol version {}, the client {}", protocol::kVersion, *version);
            Log::Info("refused {}: {}", Describe(client), reason);
            ++counters_.refusals;
            Send(peer, protocol::Refused{protocol::kVersion, reason});
            outbox_.Disconnect(peer, DisconnectCause::disconnectByServerLogic);
            // Erased directly: a client that was never welcomed cannot be in a room, so there is
            // nothing to leave.
            clients_.erase(found);
            return;
        }
    }

    protocol::Decoded decoded = protocol::Decode(bytes, engine::NetLimits{});
    if (!decoded.message)
        return Kick(client, DisconnectCause::disconnectByServerLogic, "sent a faulty message: " + decoded.fault, now);
    OnMessage(peer, std::move(*decoded.message), channel, now, bytes.size());
}

// The size is that of the message as it arrived; kept objects and calls are accounted by it.
void RoomServerCore::OnMessage(PeerId peer, Message message, std::uint8_t channel, double now, std::size_t size) {
    const auto found = clients_.find(peer);
    if (found == clients_.end()) return;
    Client& client = found->second;
    (void)channel;

    if (IsServerKind(message))
        return Kick(client, DisconnectCause::disconnectByServerLogic,
                    fmt::format("sent {}, which only a server sends", protocol::KindName(protocol::KindOf(message))),
                    now);
    // Tested before the welcome, since a Hello is the one message allowed without it; OnHello
    // itself turns away a second one.
    if (auto* hello = std::get_if<protocol::Hello>(&message)) return OnHello(client, *hello, now);
    if (!client.welcomed)
        return Kick(client, DisconnectCause::disconnectByServerLogic, "did not begin with a Hello", now);

    // The body is passed by mutable reference so that handlers can move strings and properties out
    // of it. A handler may have kicked the client, so nothing after the visit uses it.
    std::visit(
        [&](auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, protocol::Ping>) {
                Send(peer, protocol::Pong{body.clientTime, now});
            } else if constexpr (std::is_same_v<T, protocol::CreateRoom>) {
                OnCreateRoom(client, body, now);
            } else if constexpr (std::is_same_v<T, protocol::JoinRoom>) {
                OnJoinRoom(client, body, now);
            } else if constexpr (std::is_same_v<T, protocol::JoinRandomRoom>) {
                OnJoinRandomRoom(client, body, now);
            } else if constexpr (std::is_same_v<T, protocol::LeaveRoom>) {
                if (client.room) Leave(client, body.becomeInactive, now);
                // Answered outside a room too, so a client that leaves twice gets an answer each
                // time.
                Send(peer, protocol::Left{});
            } else if constexpr (std::is_same_v<T, protocol::SetProperties>) {
                OnSetProperties(client, body, now);
            } else if constexpr (std::is_same_v<T, protocol::Instantiate>) {
                OnInstantiate(client, body, now, size);
            } else if constexpr (std::is_same_v<T, protocol::Destroy>) {
                OnDestroy(client, body);
            } else if constexpr (std::is_same_v<T, protocol::TransferOwnership>) {
                OnTransferOwnership(client, body, now);
            } else if constexpr (std::is_same_v<T, protocol::Call>) {
                OnCall(client, body, now, size);
            } else if constexpr (std::is_same_v<T, protocol::Stream>) {
                OnStream(client, body);
            }
        },
        message);
}

void RoomServerCore::OnHello(Client& client, protocol::Hello& hello, double now) {
    if (client.welcomed) return Kick(client, DisconnectCause::disconnectByServerLogic, "sent a second Hello", now);
    // Checked before anything is stored, as these texts are copied into rooms, messages and log
    // lines later.
    for (const std::string* text : {&hello.gameVersion, &hello.userId, &hello.nickName})
        if (text->size() > limits_.maxNameBytes)
            return Kick(client, DisconnectCause::disconnectByServerLogic,
                        fmt::format("a name longer than {} bytes in its Hello", limits_.maxNameBytes), now);
    client.welcomed = true;
    client.gameVersion = std::move(hello.gameVersion);
    client.nickName = std::move(hello.nickName);
    // An invented id is 16 hex digits, padded with zeros: 255 becomes 00000000000000ff. The
    // Welcome tells it to the client, and a rejoin finds the player's record by it.
    client.userId = hello.userId.empty() ? fmt::format("{:016x}", random_()) : std::move(hello.userId);
    Log::Debug("{} says hello, game version {}", Describe(client), Shown(client.gameVersion));
    Send(client.peer, protocol::Welcome{client.userId, now});
}

void RoomServerCore::Tick(double now) {
    // A client that said Hello stays listed until its time is up and is then just passed over.
    // With a timeout of 5 seconds, a peer that connected at 10 is looked at from 15 on.
    while (!awaitingHello_.empty() && awaitingHello_.front().first + limits_.helloTimeoutSeconds <= now) {
        const PeerId peer = awaitingHello_.front().second;
        awaitingHello_.pop_front();
        const auto found = clients_.find(peer);
        if (found != clients_.end() && !found->second.welcomed)
            Kick(found->second, DisconnectCause::disconnectByServerLogic, "said no Hello in time", now);
    }
    if (now < nextRoomCheck_) return;
    nextRoomCheck_ = now + kRoomCheckInterval;
    // Collected first, because closing a room erases it from the map being walked.
    std::vector<Room*> closing;
    for (auto& [serial, room] : roomsByAge_) {
        // Seconds that an inactive player's place is kept. At 0 a leaver is removed at once by
        // Leave; a negative value passes this test by, so the place stays as long as the room.
        const std::int64_t ttl = room->Options().playerTtl;
        if (ttl > 0) {
            // Numbers rather than pointers, since each removal changes the list of players.
            std::vector<std::int64_t> expired;
            for (const RoomPlayer& player : room->Players())
                if (player.inactive && now - player.inactiveSince >= static_cast<double>(ttl))
                    expired.push_back(player.number);
            for (const std::int64_t number : expired) {
                Log::Info("player {} of {} gone for good after {} s inactive", number, Shown(room->Name()), ttl);
                RemoveForGood(*room, number, now);
            }
        }
        // A negative emptySince means that someone is there. With a room empty since 100 and an
        // emptyRoomTtl of 30, the first check at 130 or later closes it.
        if (room->emptySince >= 0 && now - room->emptySince >= static_cast<double>(room->Options().emptyRoomTtl))
            closing.push_back(room);
    }
    for (Room* room : closing) CloseRoom(*room);
}

ServerCounters RoomServerCore::Counters() const {
    // Starts from the running totals and fills in the present sizes; the cache entries are summed
    // over the rooms on each call.
    ServerCounters counters = counters_;
    counters.peers = clients_.size();
    counters.rooms = rooms_.size();
    counters.cacheBytes = cacheBytes_;
    std::uint64_t entries = 0;
    for (const auto& [key, room] : rooms_) entries += room->CacheEntries();
    counters.cacheEntries = entries;
    return counters;
}

// ---- rooms -----------------------------------------------------------------------------------------------

void RoomServerCore::OnCreateRoom(Client& client, protocol::CreateRoom& create, double now) {
    const std::int64_t kind = protocol::KindOf<protocol::CreateRoom>();
    if (client.room) return Fail(client, kind, protocol::code::operationNotAllowedInCurrentState, "already in a room");
    Create(client, create, kind, now);
}

// Serves both CreateRoom and a random join that found nothing; the kind says which of the two a
// failure answers.
void RoomServerCore::Create(Client& client, protocol::CreateRoom& create, std::int64_t kind, double now) {
    // These failures come before anything is made, so the client stays connected and can ask
    // again.
    if (create.name.size() > limits_.maxNameBytes)
        return Fail(client, kind, protocol::code::invalidOperation,
                    fmt::format("a room name longer than {} bytes", limits_.maxNameBytes));
    if (create.options.maxPlayers < 0) return Fail(client, kind, protocol::code::invalidOperation, "maxPlayers < 0");
    if (rooms_.size() >= limits_.maxRooms)
        return Fail(client, kind, protocol::code::serverFull, "the server has as many rooms as it takes");
    if (create.name.empty()) {
        // Keeps the upper 48 bits, which fill 12 hex digits, and draws again while that name is
        // taken within the game version.
        do create.name = fmt::format("room-{:012x}", random_() >> 16);
        while (rooms_.contains({client.gameVersion, create.name}));
    } else if (rooms_.contains({client.gameVersion, create.name})) {
        return Fail(client, kind, protocol::code::gameIdAlreadyExists,
                    fmt::format("a room named \"{}\" exists", create.name));
    }
    // Adds up what the new room and its first player will hold, because no Room exists yet that
    // MayKeep could ask.
    const std::size_t bytes = create.name.size() + EncodedSize(create.options.customProperties) +
                              EncodedSize(create.playerProperties) + client.userId.size() + client.nickName.size();
    if (bytes > limits_.roomCacheBytes || cacheBytes_ + bytes > limits_.totalCacheBytes)
        return Kick(client, DisconnectCause::disconnectByOperationLimit, "a room larger than the server keeps", now);

    // The room gets a reference to cacheBytes_, which is how one total covers all rooms.
    auto owned = std::make_unique<Room>(nextRoomSerial_++, client.gameVersion, create.name, std::move(create.options),
                                        cacheBytes_);
    // The Room lives on the heap, so this reference outlasts the move of its pointer into the map.
    Room& room = *owned;
    rooms_.emplace(std::make_pair(client.gameVersion, create.name), std::move(owned));
    roomsByAge_.emplace(room.Serial(), &room);
    Log::Info("room {} opened (game version {})", Shown(room.Name()), Shown(room.GameVersion()));
    RoomPlayer& player = room.AddPlayer(client.userId, client.nickName, std::move(create.playerProperties));
    // Set before Enter, which would otherwise find no master and note a change of master that
    // never took place.
    room.SetMaster(player.number);
    if (!Enter(client, room, player, true, false, now)) {
        // Enter refuses before it ties the client to the room, so closing leaves no pointer
        // behind.
        CloseRoom(room);
        Fail(client, kind, protocol::code::invalidOperation, "a room larger than a client reads");
    }
}

void RoomServerCore::OnJoinRoom(Client& client, protocol::JoinRoom& join, double now) {
    const std::int64_t kind = protocol::KindOf<protocol::JoinRoom>();
    if (client.room) return Fail(client, kind, protocol::code::operationNotAllowedInCurrentState, "already in a room");
    const auto found = rooms_.find({client.gameVersion, join.name});
    if (found == rooms_.end())
        return Fail(client, kind, protocol::code::gameDoesNotExist, fmt::format("no room named \"{}\"", join.name));
    Room& room = *found->second;
    // Comes before the checks for closed and full: a returning player already has a record that
    // counts in the room, so it gets back in even when newcomers are refused.
    if (RoomPlayer* player = room.FindUser(client.userId)) {
        if (!player->inactive)
            return Fail(client, kind, protocol::code::joinFailedFoundActiveJoiner,
                        "a player of this user id is in the room");
        return TakeBack(client, room, *player, join.playerProperties, kind, now);
    }
    // A rejoin never makes a new player; without a record it fails here.
    if (join.rejoin)
        return Fail(client, kind, protocol::code::joinFailedWithRejoinerNotFound,
                    "no inactive player of this user id in the room");
    if (!room.Options().isOpen) return Fail(client, kind, protocol::code::gameClosed, "the room is closed");
    if (IsFull(room)) return Fail(client, kind, protocol::code::gameFull, "the room is full");
    // No entries are asked for, as players' records count in the room's bytes but not among its
    // cache entries.
    if (!MayKeep(client, room, 0, EncodedSize(join.playerProperties) + client.userId.size() + client.nickName.size(),
                 now))
        return;
    if (!EnterAsNew(client, room, std::move(join.playerProperties), now))
        Fail(client, kind, protocol::code::gameFull, "the room holds more than a client reads");
}

void RoomServerCore::OnJoinRandomRoom(Client& client, protocol::JoinRandomRoom& join, double now) {
    const std::int64_t kind = protocol::KindOf<protocol::JoinRandomRoom>();
    if (client.room) return Fail(client, kind, protocol::code::operationNotAllowedInCurrentState, "already in a room");
    // Expected properties must all be present and equal, and others in the room do not matter:
    // expecting map 1 matches a room with map 1 and mode 2. An expectedMaxPlayers of 0 and an
    // empty set of properties accept any room.
    const auto matches = [&](const Room& room) {
        const protocol::RoomOptions& options = room.Options();
        if (room.GameVersion() != client.gameVersion || !options.isOpen || !options.isVisible) return false;
        if (join.expectedMaxPlayers != 0 && options.maxPlayers != join.expectedMaxPlayers) return false;
        return std::all_of(join.expectedProperties.begin(), join.expectedProperties.end(), [&](const auto& expected) {
            const auto property = room.Properties().find(expected.first);
            return property != room.Properties().end() && property->second == expected.second;
        });
    };
    // A player who stepped out of a matching room keeps its place there: it goes back to it, full or not,
    // rather than into another room while that place waits for it.
    for (auto& entry : roomsByAge_) {
        Room& room = *entry.second;
        RoomPlayer* own = room.FindUser(client.userId);
        // The room must still match, so a place in a room that is closed or hidden by now is not
        // taken back this way.
        if (own && own->inactive && matches(room))
            return TakeBack(client, room, *own, join.playerProperties, kind, now);
    }
    for (auto& entry : roomsByAge_) {
        auto& room = entry.second;
        // Also passes over rooms that hold a record of this user id, active or not, so that a room
        // never gets a second one for it.
        if (IsFull(*room) || !matches(*room) || room->FindUser(client.userId)) continue;
        // A false means that the client has been kicked, so the search ends here and does not go
        // on to the next room.
        if (!MayKeep(client, *room, 0,
                     EncodedSize(join.playerProperties) + client.userId.size() + client.nickName.size(), now))
            return;
        // The properties are copied, not moved, because a room too large for the client is passed
        // over and the next one needs them again.
        if (EnterAsNew(client, *room, join.playerProperties, now)) return;
    }
    if (join.createIfNone) {
        protocol::CreateRoom create{std::move(join.createName), std::move(join.createOptions),
                                    std::move(join.playerProperties)};
        return Create(client, create, kind, now);
    }
    Fail(client, kind, protocol::code::noRandomMatchFound, "no open room matches");
}

// Gives a returning player its old record back, with its number and the objects it still owns. The
// nickname and properties are brought up to date before Enter, so that the Joined and the news to
// the others show the new ones.
void RoomServerCore::TakeBack(Client& client, Room& room, RoomPlayer& player, const engine::NetDict& properties,
                              std::int64_t kind, double now) {
    if (!MayKeep(client, room, 0, EncodedSize(properties), now)) return;
    player.nickName = client.nickName;
    if (!properties.empty()) room.ChangePlayerProperties(player, properties);
    if (!Enter(client, room, player, false, true, now))
        Fail(client, kind, protocol::code::gameFull, "the room holds more than a client reads");
}

// Players who are away count too: with maxPlayers at 4, three active and one inactive fill the
// room. A maxPlayers of 0 sets no bound, but the server's own limits on records and on the highest
// number still hold.
bool RoomServerCore::IsFull(const Room& room) const {
    const std::int64_t maxPlayers = room.Options().maxPlayers;
    return (maxPlayers > 0 && static_cast<std::int64_t>(room.Players().size()) >= maxPlayers) ||
           room.Players().size() >= limits_.maxPlayerRecords || room.NextNumber() > limits_.maxPlayerNumber;
}

bool RoomServerCore::EnterAsNew(Client& client, Room& room, engine::NetDict properties, double now) {
    // Added before Enter because the Joined must list the newcomer itself. If Enter refuses, the
    // record is taken out again, and nobody has heard of it.
    const std::int64_t number = room.AddPlayer(client.userId, client.nickName, std::move(properties)).number;
    if (Enter(client, room, *room.FindPlayer(number), false, false, now)) return true;
    room.RemovePlayer(number);
    return false;
}

// Puts a player into a room in two stages: first it builds the Joined and tests it, changing
// nothing, then it changes the room and sends. A false therefore leaves the room and the client as
// they were.
bool RoomServerCore::Enter(Client& client, Room& room, RoomPlayer& player, bool created, bool rejoined, double now) {
    protocol::Joined joined;
    joined.name = room.Name();
    joined.options = room.Options();
    joined.properties = room.Properties();
    for (const RoomPlayer& listed : room.Players()) {
        joined.players.push_back(listed.State());
        // A returning player is still marked inactive in the room at this point, but must see
        // itself as present.
        if (listed.number == player.number) joined.players.back().inactive = false;
    }
    joined.localNumber = player.number;
    // With no master set nobody is active, so the joiner is about to become the master.
    joined.masterNumber = room.Master() != 0 ? room.Master() : player.number;
    joined.created = created;
    joined.nextViewId = room.NextViewId(player);
    // The joiner's own coming changes nothing that it does not know of.
    joined.control = room.ControlCount();
    const engine::NetBytes bytes = protocol::Encode(joined);
    // Decoding with the default limits shows whether a client could read it, which the size alone
    // does not tell: the decoder may find other limits exceeded.
    if (!protocol::Decode(bytes).message) {
        Log::Info("{} is not let into room {}: its Joined of {} bytes is more than a client reads", Describe(client),
                  Shown(room.Name()), bytes.size());
        return false;
    }

    player.inactive = false;
    player.peer = client.peer;
    player.controlAtEntry = joined.control;
    client.room = &room;
    client.number = player.number;
    // Stops the countdown to closing in Tick.
    room.emptySince = -1;
    // Noted after the Joined took its count: if the room stood at 5, the joiner is told 5 and the
    // others get 6 with PlayerJoined.
    std::int64_t control = NoteControlChange(
        room, {.kind = ControlChange::Kind::presence, .cause = player.number, .subject = player.number}, now);
    if (room.Master() == 0) {
        room.SetMaster(player.number);
        control = NoteControlChange(room, {.kind = ControlChange::Kind::master, .cause = player.number}, now);
    }
    // The joiner gets the room's state first, then what was kept, then the mark that the replay is
    // over. The bytes made for the test are sent as they are, without encoding again.
    SendEncoded(std::span<const PeerId>(&client.peer, 1), bytes, protocol::kReliableChannel);
    room.Replay([&](const Message& message) { Send(client.peer, message); });
    Send(client.peer, protocol::ReplayDone{});
    // A room just created has nobody else to tell.
    if (!created) Send(room.ActivePeers(player.number), protocol::PlayerJoined{player.State(), rejoined, control});
    Log::Info("join {} ({}) to room {} as player {}{}", Shown(client.nickName), Shown(client.userId),
              Shown(room.Name()), player.number, rejoined ? " again" : "");
    return true;
}

void RoomServerCore::Leave(Client& client, bool becomeInactive, double now) {
    Room& room = *client.room;
    const std::int64_t number = client.number;
    // Cut loose first, so that the client counts as outside the room whatever happens below.
    client.room = nullptr;
    client.number = 0;
    RoomPlayer* player = room.FindPlayer(number);
    if (!player) return;
    // A playerTtl of 0 keeps no places, so even a request to become inactive ends in leaving for
    // good.
    const bool inactive = becomeInactive && room.Options().playerTtl != 0;
    Log::Info("leave {} from {} ({})", Shown(client.nickName), Shown(room.Name()), inactive ? "inactive" : "for good");
    if (inactive) {
        player->inactive = true;
        player->peer = 0;
        player->inactiveSince = now;
        // The before value of 1 says that the player was present, so a call judged by the moment
        // before can count it as such.
        const std::int64_t control = NoteControlChange(
            room, {.kind = ControlChange::Kind::presence, .cause = number, .subject = number, .before = 1}, now);
        Send(room.ActivePeers(), protocol::PlayerLeft{number, true, control});
    } else {
        // The peer is left set on purpose: RemoveForGood tells by it that the player was present
        // until now.
        player->inactive = true;  // out of the lists of receivers from here on
        RemoveForGood(room, number, now);
    }
    // Follows the news of the leaving, so the others hear first who left and then who is master.
    if (room.Master() == number) ElectMaster(room, number, now);
    // Must stay last, as it may destroy the room.
    CheckEmpty(room, now);
}

void RoomServerCore::RemoveForGood(Room& room, std::int64_t number, double now) {
    // Present until now unless it had left as inactive before.
    const RoomPlayer* player = room.FindPlayer(number);
    // Read before the record is removed. An inactive player whose time ran out has peer 0 and is
    // noted as absent before, so its removal does not count as a second going.
    const bool present = player && player->peer != 0;
    if (room.Options().cleanupCacheOnLeave) {
        std::vector<std::int64_t> owned;
        // Goes by the present owner, not the creator: objects handed to others stay, and those
        // received from others go. Room objects have owner 0 and stay. The ids are gathered first
        // because ForgetView changes the list.
        for (const RoomObject& object : room.Objects())
            if (object.owner == number) owned.push_back(object.object.viewId);
        const std::vector<PeerId> others = room.ActivePeers(number);
        for (const std::int64_t viewId : owned) {
            room.ForgetView(viewId);
            Send(others, protocol::Destroyed{viewId});
        }
        // Its buffered calls on views that stay behind go as well; those on the forgotten views
        // went with them.
        room.RemoveCallsBy(number);
    }
    room.RemovePlayer(number);
    const std::int64_t control = NoteControlChange(
        room, {.kind = ControlChange::Kind::presence, .cause = number, .subject = number, .before = present ? 1 : 0},
        now);
    Send(room.ActivePeers(), protocol::PlayerLeft{number, false, control});
}

void RoomServerCore::ElectMaster(Room& room, std::int64_t leaver, double now) {
    const std::int64_t before = room.Master();
    // The lowest number wins: when 2 leaves a room of 2, 3 and 5, player 3 becomes master. With
    // nobody active it is 0, and the next to enter takes over in Enter.
    const std::int64_t master = room.LowestActive();
    room.SetMaster(master);
    const std::int64_t control =
        NoteControlChange(room, {.kind = ControlChange::Kind::master, .cause = leaver, .before = before}, now);
    if (master != 0) Send(room.ActivePeers(), protocol::MasterChanged{master, control});
}

std::int64_t RoomServerCore::NoteControlChange(Room& room, ControlChange change, double now) {
    // Changes older than the grace time are dropped. With a grace of 2 seconds, one made at 97 is
    // no longer kept by a change noted at 100.
    change.time = now;
    return room.NoteControlChange(change, now - limits_.controlGraceSeconds, limits_.controlChangesKept);
}

void RoomServerCore::CheckEmpty(Room& room, double now) {
    if (room.ActiveCount() > 0) return;
    // The time starts when the last active player goes; inactive ones do not keep the room open.
    // Without an emptyRoomTtl the room is destroyed right here, so callers must not use it
    // afterwards.
    room.emptySince = now;
    if (room.Options().emptyRoomTtl <= 0) CloseRoom(room);
}

void RoomServerCore::CloseRoom(Room& room) {
    Log::Info("room {} closed", Shown(room.Name()));
    // The index entry goes first, while the room it is looked up by still exists. No client may
    // point to the room any more, as nothing here clears such pointers.
    roomsByAge_.erase(room.Serial());
    rooms_.erase({room.GameVersion(), room.Name()});  // the room is gone from here on
}

void RoomServerCore::OnSetProperties(Client& client, protocol::SetProperties& set, double now) {
    if (!client.room) return Log::Warning("{} sets properties outside a room; dropped", Describe(client));
    Room& room = *client.room;
    // Actor 0 stands for the room; otherwise a player may change only its own properties.
    if (set.actor != 0 && set.actor != client.number)
        return Log::Warning("{} sets the properties of player {} in {}; dropped", Describe(client), set.actor,
                            Shown(room.Name()));
    // Any player may set the room's properties except the scene, which is the master's. Only that
    // key is taken out, and the rest of the change goes on.
    if (const auto scene = set.properties.find(protocol::kSceneProperty);
        set.actor == 0 && scene != set.properties.end() && room.Master() != client.number) {
        set.properties.erase(scene);
        Log::Warning("{} sets the scene of {} without being its master; that key is dropped", Describe(client),
                     Shown(room.Name()));
        if (set.properties.empty()) return;
    }
    // Counts the changes in full, even where they replace or remove keys, so it may ask for more
    // than the room will really grow by.
    if (!MayKeep(client, room, 0, EncodedSize(set.properties), now)) return;
    std::vector<PeerId> receivers;
    if (set.actor == 0) {
        room.ChangeProperties(set.properties);
        // Changes of the room come back to their sender too. A player's own changes come back only
        // with publishPropertiesToAll, as leaving out number 0 leaves out nobody.
        receivers = room.ActivePeers();
    } else {
        room.ChangePlayerProperties(*room.FindPlayer(client.number), set.properties);
        receivers = room.ActivePeers(room.Options().publishPropertiesToAll ? 0 : client.number);
    }
    Send(receivers, protocol::PropertiesChanged{set.actor, std::move(set.properties), client.number});
}

// ---- objects, calls, streams -----------------------------------------------------------------------------

bool RoomServerCore::MayKeep(Client& client, const Room& room, std::size_t entries, std::size_t bytes, double now) {
    // Reaching a limit exactly is allowed: with a limit of 100 entries, 99 and one more pass.
    // False means that the client was kicked and its reference is dead, so the caller must return
    // at once.
    if (room.CacheEntries() + entries > limits_.roomCacheEntries)
        return Kick(
                   client, DisconnectCause::disconnectByOperationLimit,
                   fmt::format("room {} would keep more than {} entries", Shown(room.Name()), limits_.roomCacheEntries),
                   now),
               false;
    if (room.Bytes() + bytes > limits_.roomCacheBytes)
        return Kick(client, DisconnectCause::disconnectByOperationLimit,
                    fmt::format("room {} would keep more than {} bytes", Shown(room.Name()), limits_.roomCacheBytes),
                    now),
               false;
    // The total over all rooms, so a small room can hit it when the others are large.
    if (cacheBytes_ + bytes > limits_.totalCacheBytes)
        return Kick(client, DisconnectCause::disconnectByOperationLimit,
                    fmt::format("the rooms would keep more than {} bytes", limits_.totalCacheBytes), now),
               false;
    return true;
}

bool RoomServerCore::KnowsView(Room& room, std::int64_t viewId) {
    // The room keeps no list of scene views, so any id in their range counts as known, even after
    // a Destroy of that view.
    return IsSceneView(viewId) || room.FindObject(viewId) != nullptr;
}

void RoomServerCore::OnInstantiate(Client& client, protocol::Instantiate& object, double now, std::size_t size) {
    if (!client.room) return Log::Warning("{} instantiates outside a room; dropped", Describe(client));
    Room& room = *client.room;
    // Keeps players from taking each other's ids, since each has a block that follows from its
    // number.
    if (!InBlock(object.viewId, client.number))
        return Log::Warning("{} instantiates view {} outside its block in {}; dropped", Describe(client), object.viewId,
                            Shown(room.Name()));
    if (room.FindObject(object.viewId))
        return Log::Warning("{} instantiates view {} again in {}; dropped", Describe(client), object.viewId,
                            Shown(room.Name()));
    if (object.roomObject && room.Master() != client.number)
        return Log::Warning("{} instantiates a room object in {} without being its master; dropped", Describe(client),
                            Shown(room.Name()));
    // The arriving size stands in for what the object takes in memory, with a fixed addition for
    // the record around it.
    const std::size_t bytes = size + kEntryBytes;
    if (!MayKeep(client, room, 1, bytes, now)) return;
    RoomPlayer* player = room.FindPlayer(client.number);
    // Remembered so that a returning player is given ids after those it has used. The maximum also
    // holds when ids arrive out of order.
    player->highestViewId = std::max(player->highestViewId, object.viewId);
    // Room objects belong to owner 0, so they outlive the master who made them and are driven by
    // whoever is master.
    const std::int64_t owner = object.roomObject ? 0 : client.number;
    protocol::Instantiated relayed{client.number, std::move(object), owner, false};
    // Relayed first and kept only if the others could be sent it; otherwise later joiners would be
    // owed a message too large to read. The object is moved into the message and out again below,
    // without a copy.
    if (!Send(room.ActivePeers(client.number), relayed)) return;
    room.AddObject({client.number, owner, false, std::move(relayed.object), bytes, room.ControlCount()});
}

void RoomServerCore::OnDestroy(Client& client, const protocol::Destroy& destroy) {
    if (!client.room) return Log::Warning("{} destroys outside a room; dropped", Describe(client));
    Room& room = *client.room;
    std::int64_t owner = 0;
    if (const RoomObject* object = room.FindObject(destroy.viewId)) {
        owner = object->owner;
    } else if (IsSceneView(destroy.viewId)) {
        owner = room.SceneOwner(destroy.viewId);
    } else {
        // Only a debug line, as two players can destroy the same view at nearly the same time and
        // the second one comes too late.
        return Log::Debug("{} destroys view {}, which {} does not have", Describe(client), destroy.viewId,
                          Shown(room.Name()));
    }
    // Only the controller may destroy an object: its owner while that player is here, else (room objects,
    // scene views and the objects of a player away) the master client, who may also destroy anything.
    const bool allowed = client.number == room.Controller(owner) || client.number == room.Master();
    if (!allowed)
        return Log::Warning("{} destroys view {} of player {} in {}; dropped", Describe(client), destroy.viewId, owner,
                            Shown(room.Name()));
    // Takes the view's buffered calls and its noted scene owner along, so a later joiner is not
    // sent calls on a view that is gone.
    room.ForgetView(destroy.viewId);
    // Goes to the sender as well, unlike Instantiate.
    Send(room.ActivePeers(), protocol::Destroyed{destroy.viewId});
}

void RoomServerCore::OnTransferOwnership(Client& client, const protocol::TransferOwnership& transfer, double now) {
    if (!client.room) return Log::Warning("{} transfers ownership outside a room; dropped", Describe(client));
    Room& room = *client.room;
    RoomObject* object = room.FindObject(transfer.viewId);
    if (!object && !IsSceneView(transfer.viewId))
        return Log::Warning("{} transfers view {}, which {} does not have; dropped", Describe(client), transfer.viewId,
                            Shown(room.Name()));
    // New owner 0 hands the view to the room. A player who is away may be named too; the master
    // drives the view until that player is back.
    if (transfer.newOwner != 0 && !room.FindPlayer(transfer.newOwner))
        return Log::Warning("{} transfers view {} to player {}, who is not in {}; dropped", Describe(client),
                            transfer.viewId, transfer.newOwner, Shown(room.Name()));
    // Read before the change, since it decides who may transfer and is kept below as the owner
    // before.
    const std::int64_t owner = object ? object->owner : room.SceneOwner(transfer.viewId);
    if (client.number != room.Controller(owner) && client.number != room.Master())
        return Log::Warning("{} transfers view {}, which it does not control, in {}; dropped", Describe(client),
                            transfer.viewId, Shown(room.Name()));
    if (object) {
        object->owner = transfer.newOwner;
        object->ownerChanged = true;
    } else {
        // Only the first transfer of a scene view adds an entry; later ones overwrite it and need
        // no further space.
        if (!room.SceneOwners().contains(transfer.viewId) && !MayKeep(client, room, 1, kEntryBytes, now)) return;
        room.SetSceneOwner(transfer.viewId, transfer.newOwner);
    }
    const std::int64_t control = NoteControlChange(
        room, {.kind = ControlChange::Kind::owner, .cause = client.number, .subject = transfer.viewId, .before = owner},
        now);
    Send(room.ActivePeers(), protocol::OwnershipChanged{transfer.viewId, transfer.newOwner, control});
}

void RoomServerCore::OnCall(Client& client, protocol::Call& call, double now, std::size_t size) {
    if (!client.room)
        return Log::Warning("{} calls {} on view {} outside a room; dropped", Describe(client), Shown(call.method),
                            call.viewId);
    Room& room = *client.room;
    if (!KnowsView(room, call.viewId))
        return Log::Warning("{} calls {} on view {}, which {} does not have; dropped", Describe(client),
                            Shown(call.method), call.viewId, Shown(room.Name()));
    // The target comes from the wire and may hold a number outside the enum; player is taken to be
    // its last value.
    if (static_cast<std::uint8_t>(call.target) > static_cast<std::uint8_t>(protocol::CallTarget::player))
        return Log::Warning("{} calls {} for an unknown target {}; dropped", Describe(client), Shown(call.method),
                            static_cast<int>(call.target));
    const bool buffered = IsBuffered(call.target);
    const std::size_t bytes = size + kEntryBytes;
    if (buffered) {
        // Done before the space is asked for, so that the dropped calls make room for the new one.
        // Only this sender's calls of the same method on the same view go.
        if (call.supersede) room.RemoveCalls(client.number, call.viewId, call.method);
        if (!MayKeep(client, room, 1, bytes, now)) return;
    }
    std::vector<PeerId> receivers;
    if (call.target == protocol::CallTarget::master) {
        // A master who calls the master has no receiver here, and the list stays empty.
        if (const RoomPlayer* master = room.FindPlayer(room.Master()); master && master->number != client.number)
            receivers.push_back(master->peer);
    } else if (call.target == protocol::CallTarget::player) {
        // One receiver, and only while it is here: a call to oneself, to someone away or to nobody goes nowhere.
        const RoomPlayer* receiver = room.FindPlayer(call.player);
        if (!receiver || receiver->inactive || receiver->number == client.number)
            return Log::Info("{} calls {} for player {}, who is not another player of {}; dropped", Describe(client),
                             Shown(call.method), call.player, Shown(room.Name()));
        receivers.push_back(receiver->peer);
    } else {
        // The targets for all and for others end up the same here: the sender is not sent its own
        // call in either case.
        receivers = room.ActivePeers(client.number);
    }
    // Marked with what the sender was when it made the call, by the changes of control that it had heard of
    // then: never fewer than at its entry into the room or at the making of the object that it calls on (the
    // news of both came after those), and only those of the last moments are taken back. A kept call keeps
    // that mark for the players who join later.
    const RoomPlayer* sender = room.FindPlayer(client.number);
    // For example, a call that claims 3 from a player who entered at 5, on an object made at 7, is
    // judged as having heard of 7 changes. Only later ones that others made within the grace time
    // can be taken back.
    std::int64_t heard = std::max(call.control, sender ? sender->controlAtEntry : room.ControlCount());
    if (const RoomObject* object = room.FindObject(call.viewId)) heard = std::max(heard, object->controlAtMaking);
    protocol::Called relayed{.sender = client.number,
                             .viewId = call.viewId,
                             .method = std::move(call.method),
                             .arguments = std::move(call.arguments),
                             .role = room.RoleOf(client.number, call.viewId, heard, now - limits_.controlGraceSeconds)};
    // A call that is too large with its sender added is not kept either, even if there was nobody
    // to receive it now.
    if (!Send(receivers, relayed)) return;
    if (buffered)
        room.AddCall({client.number, relayed.viewId, std::move(relayed.method), std::move(relayed.arguments), bytes,
                      relayed.role});
}

void RoomServerCore::OnStream(Client& client, protocol::Stream& stream) {
    if (!client.room) return;  // a stream still on its way after a leave
    Room& room = *client.room;
    engine::NetArray entries;
    entries.reserve(stream.entries.size());
    for (engine::NetValue& entry : stream.entries) {
        const engine::NetArray* pair = entry.AsArray();
        const auto viewId = pair && pair->size() == 2 ? (*pair)[0].AsInt() : std::nullopt;
        // One malformed entry drops the whole message, including the good entries before it, but
        // the sender stays connected.
        if (!viewId)
            return Log::Warning("{} streams an entry that is not [view id, state]: {}; dropped", Describe(client),
                                entry.Describe(40));
        // Entries are judged one by one, so a view that is gone does not cost the others their
        // update.
        if (KnowsView(room, *viewId)) entries.push_back(std::move(entry));  // a view just destroyed: quietly not
    }
    if (entries.empty()) return;
    // Goes out on the stream channel and is not kept, so a later joiner gets the state with the
    // next stream.
    Send(room.ActivePeers(client.number), protocol::Streamed{client.number, std::move(entries)},
         protocol::kStreamChannel);
}

}  // namespace server
