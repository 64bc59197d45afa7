/*
 * Runs the client's end of a room connection over ENet and turns what the server sends into calls
 * on a RoomClientListener. It keeps two pictures apart: the link as it is now (host, peer, link,
 * welcomed) and what the listener has been told (state, room, players). Service carries data from
 * one to the other: Pump reads ENet events, OnReceive decodes and checks a message, Hold queues
 * it, and Dispatch later applies it to the room and reports it. Requests such as a join or a call
 * go out at once through Send, yet the room's records change only when a queued entry is applied.
 * An ended link travels the same queue as a LinkDown entry, so the listener hears of it after the
 * messages that came before. The caller must keep calling Service, since nothing is received,
 * timed out or reported between calls.
 */
#include "engine/net/room_client.h"

#include "engine/net/enet_init.h"
#include "engine/services/log.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace engine {

namespace {

using protocol::DisconnectCause;

/// What may wait while dispatch is held, counted in memory; beyond it the server is taken for broken.
constexpr std::size_t kMaxHeldMessages = 100000;
constexpr std::size_t kMaxHeldBytes = std::size_t{64} << 20;
/// Players that one room may list, inactive ones included.
constexpr std::size_t kMaxPlayers = 4096;
/// What the room's properties and players may take in memory; beyond it the server is taken for broken.
constexpr std::size_t kMaxRoomBytes = std::size_t{64} << 20;
/// What a dictionary entry takes beside its key's characters and its value.
constexpr std::size_t kEntryBytes = 64;
/// How long a connection that was ended keeps sending what was queued before it.
constexpr double kCloseSeconds = 3;
/// What ENet may hold of received data that has not been taken yet.
constexpr std::size_t kMaxWaitingData = std::size_t{8} << 20;
constexpr std::size_t kMaxHostLength = 253;
// The longest user id taken from a Welcome. When the server's is longer, or empty, settings keep
// the id that the client sent.
constexpr std::size_t kMaxUserIdLength = 256;

// Times the closing deadlines and the ping trips. Its values compare only with each other: the
// `now` handed to Service is the caller's own clock and may have another zero or another pace.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// Text from the server, made safe for one log line.
std::string Printable(std::string_view text, std::size_t limit = 200) {
    std::string out;
    // The cast matters where plain char is signed: a UTF-8 byte such as 0xC3 would be negative
    // there, fall below 0x20 and turn into '?'.
    for (const char c : text.substr(0, limit)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > limit) out += "...";
    return out;
}

// Takes names and dotted IPv4 addresses alike. A colon does not pass, so an IPv6 address is
// refused. Connect asks again, because settings can be filled in without going through
// ServerAddress::Parse.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

// Reads a cause out of a number from the network. Zero, negative numbers and those past
// applicationQuit, the highest cause accepted here, give nullopt, so the caller picks the cause
// and no enum value is made from an unchecked number.
std::optional<DisconnectCause> CauseOf(std::int64_t number) {
    if (number <= 0 || number > static_cast<std::int64_t>(DisconnectCause::applicationQuit)) return std::nullopt;
    return static_cast<DisconnectCause>(number);
}

// The upper bound keeps number * kViewBlock within an int. The later casts of player numbers to
// int and the reckoning of a player's block of view ids rely on it.
bool IsPlayerNumber(std::int64_t number) {
    return number >= 1 && number <= std::numeric_limits<int>::max() / protocol::kViewBlock;
}

// Gives 32 hex digits: eight draws of four digits each, taken from the low 16 bits with the lowest
// digit first. A draw that ends in 0x1a2b adds "b2a1".
std::string MakeUserId() {
    std::random_device device;
    std::string id;
    constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        const unsigned value = device();
        for (int j = 0; j < 4; ++j) id += kDigits[(value >> (j * 4)) & 0xf];
    }
    return id;
}

/// Applies changed properties: a null value removes its key.
void Merge(NetDict& into, const NetDict& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNull())
            into.erase(key);
        else
            into.insert_or_assign(key, value);
    }
}

/// What a value takes in memory, roughly: a decoded value takes far more than its few encoded bytes.
std::size_t Footprint(const NetValue& value);

// Counts the entries but not the dictionary object, which the value or record that holds it has
// counted already. One entry with the key "hp" and a plain number takes 64 + 2 + sizeof(NetValue).
std::size_t Footprint(const NetDict& dict) {
    std::size_t bytes = 0;
    for (const auto& [key, value] : dict) bytes += kEntryBytes + key.size() + Footprint(value);
    return bytes;
}

// Walks nested arrays and dictionaries to the bottom. An array of three numbers comes to four
// times sizeof(NetValue): one for the array's own value and one for each item.
std::size_t Footprint(const NetValue& value) {
    std::size_t bytes = sizeof(NetValue);
    if (const std::string* text = value.AsText())
        bytes += text->size();
    else if (const NetBytes* data = value.AsBytes())
        bytes += data->size();
    else if (const NetArray* array = value.AsArray())
        for (const NetValue& item : *array) bytes += Footprint(item);
    else if (const NetDict* dict = value.AsDict())
        bytes += Footprint(*dict);
    return bytes;
}

std::size_t Footprint(const NetPlayer& player) {
    return sizeof(NetPlayer) + player.userId.size() + player.nickName.size() + Footprint(player.properties);
}

/// What the entries of `dict` that `changes` names take.
std::size_t Footprint(const NetDict& dict, const NetDict& changes) {
    // MergeRoomState asks this before and after a merge, and the difference is the growth. With
    // changes {a: null, b: "xy"} on a dictionary that holds only a, the first answer counts a and
    // the second counts b, since a is no longer found.
    std::size_t bytes = 0;
    for (const auto& [key, value] : changes)
        if (const auto found = dict.find(key); found != dict.end())
            bytes += kEntryBytes + key.size() + Footprint(found->second);
    return bytes;
}

// The cast to int loses nothing, because CheckShape has already refused a Joined with a number
// that IsPlayerNumber does not take.
NetPlayer ToPlayer(const protocol::PlayerState& state, int localNumber) {
    NetPlayer player;
    player.number = static_cast<int>(state.number);
    player.userId = state.userId;
    player.nickName = state.nickName;
    player.properties = state.properties;
    player.inactive = state.inactive;
    player.isLocal = player.number == localNumber;
    return player;
}

/// The connection came up (ENet connected): OnConnected.
struct LinkUp {};
/// The connection ended with a cause. A reported one only tells the listener: the state was reset already.
struct LinkDown {
    // A plain entry resets the room and the state when it is applied. With reportOnly, Disconnect
    // has done that already, and a new Connect may have begun before the entry is applied.
    DisconnectCause cause = DisconnectCause::none;
    bool reportOnly = false;
};
// One entry of the dispatch queue. Messages and changes of the link share one queue, so the
// listener hears them in the order in which they happened.
struct Held {
    std::variant<protocol::Message, LinkUp, LinkDown> entry;
    std::size_t bytes = 0;  // what it takes in memory
};

/// Adds up what every field of a message takes in memory.
struct Weigher {
    // The caller sets the starting weight. A field type that owns memory but fits none of the
    // branches stops the build at the static_assert, so a new kind of field cannot slip past the
    // memory bound uncounted.
    std::size_t bytes = 0;
    template <class T>
    void operator()(T& field) {
        if constexpr (std::is_same_v<T, NetValue> || std::is_same_v<T, NetDict>)
            bytes += Footprint(field);
        else if constexpr (std::is_same_v<T, NetArray>)
            for (const NetValue& item : field) bytes += Footprint(item);
        else if constexpr (std::is_same_v<T, std::string>)
            bytes += field.size();
        else if constexpr (std::is_same_v<T, std::vector<protocol::PlayerState>>)
            for (protocol::PlayerState& player : field) {
                // The record itself is counted here, and Visit then adds what its strings and
                // properties take.
                bytes += sizeof(player);
                player.Visit(*this);
            }
        else if constexpr (requires { field.Visit(*this); })
            field.Visit(*this);
        else
            static_assert(std::is_trivially_copyable_v<T>, "a field that takes memory of its own");
    }
};

std::size_t Footprint(protocol::Message& message) {
    // Starts from the size of the queue entry, so that even a message without fields weighs
    // something and a flood of them still counts towards kMaxHeldBytes.
    Weigher weigher{sizeof(Held)};
    std::visit([&](auto& body) { body.Visit(weigher); }, message);
    return weigher.bytes;
}

// Joins several lambdas into one visitor for std::visit by pulling their call operators into one
// overload set. A lambda that names a message type wins over a generic one, so the generic one
// takes just the types that no other lambda names.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// ---- ServerAddress ---------------------------------------------------------------------------------------

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
    // Drops spaces and tabs at both ends. The substr length is last - first + 1, and text of
    // nothing but blanks has no first character and gives nullopt.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    ServerAddress address;
    const auto colon = text.find(':');
    // Without a colon find gives npos, and substr(0, npos) is then the whole text. The address
    // keeps its default port in that case.
    std::string_view host = text.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view port = text.substr(colon + 1);
        // At most five digits keep the sum below at 99999 or less, so it cannot overflow an int.
        // "70000" gets through this test and fails the range test after it; "00080" is read as 80.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        int number = 0;
        for (const char c : port) number = number * 10 + (c - '0');
        if (number < 1 || number > 65535) return std::nullopt;
        address.port = static_cast<std::uint16_t>(number);
    }
    if (!IsHostName(host)) return std::nullopt;
    address.host = std::string(host);
    return address;
}

std::string ServerAddress::ToString() const { return host + ":" + std::to_string(port); }

// ---- RoomClient ------------------------------------------------------------------------------------------

struct RoomClient::Impl {
    explicit Impl(RoomClientListener& listener) : listener(listener) {}
    ~Impl();

    RoomClientListener& listener;
    EnetInit enet;  // before every host, after them when torn down
    ConnectSettings settings;
    std::string madeUserId;  // the one made for this client when none is given, kept for its whole life

    // What the listener has been told.
    State state = State::disconnected;
    // Set once OnConnected has been reported. The state stays at connecting until the Welcome is
    // applied, so IsConnected needs this flag to tell the two halves of connecting apart.
    bool upReported = false;
    /// Whether the join at random being answered makes its room when none matches: its refusal is then the
    /// creation's.
    bool createIfNone = false;
    // When false, Service still reads, pings and watches the timeouts, while entries pile up in
    // held until the flag is set again or Hold's bounds end the connection.
    bool dispatching = true;
    std::optional<NetRoom> room;
    std::optional<NetRoom> retiredRoom;  // the room that was left inside a report, kept until that report is over
    std::size_t roomBytes = 0;           // what the room's properties and players take
    int localNumber = 0;
    NetDict localProperties;  // sent with every join; mirrored from the room while in one
    std::int64_t nextViewId = 0;
    std::set<std::int64_t> ownViewIds;  // ids of this player's block that name a living object

    // The connection as it is now.
    enum class Link { none, connecting, up };
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    Link link = Link::none;
    // True from the receipt of the Welcome, which can be well before its dispatch moves the state
    // to connected. Send and the timeouts go by this flag; the public methods go by the state.
    bool welcomed = false;
    std::optional<double> connectStart;  // caller's clock, from the first Service after Connect
    double lastHeard = 0;
    double nextPing = 0;
    int ping = 0;
    Counters counters;
    struct MethodTally {
        RoomClient::CallTally tally;
        std::unordered_map<std::int64_t, std::uint64_t> byView;
    };
    std::map<std::string, MethodTally, std::less<>> callsSent;

    struct Closing {
        ENetHost* host = nullptr;
        ENetPeer* peer = nullptr;
        double deadline = 0;  // steady clock
    };
    // Links that were ended by this client and are still sending. They have left host and peer, so
    // a new Connect can run beside them.
    std::vector<Closing> closing;

    std::deque<Held> held;
    std::size_t heldBytes = 0;
    /// Calls that wait for the next SendHeldCalls, oldest first.
    std::vector<protocol::Call> heldCalls;
    /// The room's latest count of changes of control that this client has applied (protocol::Joined::control);
    /// each call is stamped with it when it is made.
    std::int64_t controlHeard = 0;

    // Connection.
    bool Connect(const ConnectSettings& given);
    void Disconnect();
    void Service(double now);
    void ServiceClosing();
    void Pump(double now);
    void OnReceive(ENetPacket& packet, double now);
    void Fault(const std::string& what);
    void DropLink(DisconnectCause cause, bool tellServer);
    void DestroyLink();
    /// Ends the connection, still sending what was queued on it.
    void Close();
    void Hold(Held item);
    bool SendMessage(const protocol::Message& message, std::uint8_t channel = protocol::kReliableChannel);
    bool Send(const protocol::Message& message, std::uint8_t channel = protocol::kReliableChannel);
    /// Sends the held calls of one view (all of them for 0), dropping them when they cannot go.
    void SendHeldCalls(std::int64_t viewId);
    std::string CheckShape(const protocol::Message& message) const;

    // Dispatch.
    void Dispatch();
    void Apply(protocol::Message& message);
    void Apply(const LinkUp&);
    void Apply(const LinkDown& down);
    void DispatchFault(const std::string& what);
    void ResetRoom();
    /// A change of control applied here from now on.
    void Heard(std::int64_t control) { controlHeard = std::max(controlHeard, control); }
    /// Applies changed properties of the room or of a player, keeping count of what the room takes.
    void MergeRoomState(NetDict& into, const NetDict& changes);
    /// What no longer counts; callers may have changed the room's records themselves, so it never goes below 0.
    void Release(std::size_t bytes) { roomBytes -= std::min(roomBytes, bytes); }
    /// False, having ended the connection, when the room takes more than this client keeps.
    bool RoomWithinBounds();
    NetPlayer* Player(std::int64_t number);
    std::int64_t BlockStart() const { return localNumber * protocol::kViewBlock + 1; }
    std::int64_t BlockEnd() const { return localNumber * protocol::kViewBlock + protocol::kViewBlock - 1; }
    // Outside a room localNumber is 0, and block 0 belongs to no player, hence the first test.
    bool InOwnBlock(std::int64_t id) const { return localNumber > 0 && id >= BlockStart() && id <= BlockEnd(); }
};

// Close comes first because it may add the live link to closing, which the loop then finishes.
// Nothing is reported to the listener from here, and what still waits in held is dropped.
RoomClient::Impl::~Impl() {
    if (host) Close();
    // What was queued before the end still goes out: wait for the server to confirm, or for the deadline.
    for (const Closing& entry : closing) FinishClosingLink(entry.host, entry.peer, entry.deadline);
}

// Ends the link in the client's own time: ENet sends what is queued and then the disconnect, while
// the host moves to the closing list. Once the host has moved, DestroyLink finds none to destroy
// and only clears the link's fields.
void RoomClient::Impl::Close() {
    if (peer && link != Link::none) {
        enet_peer_disconnect_later(peer, static_cast<enet_uint32>(DisconnectCause::disconnectByClientLogic));
        enet_host_flush(host);
        // A peer that was still connecting is reset by ENet at once and has nothing left to send.
        // Its host then stays in place for DestroyLink, which counts its bytes and destroys it.
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) {
            counters.wireBytesSent += host->totalSentData;  // what it sends while closing counts no more
            counters.wireBytesReceived += host->totalReceivedData;
            closing.push_back({host, peer, SteadySeconds() + kCloseSeconds});
            host = nullptr;
        }
    }
    DestroyLink();
}

// Answers false only when a connection is already in use. A failure after that point still answers
// true and queues a LinkDown, so the listener hears of it from a later Service and never from
// inside this call. Until then the state remains connecting.
bool RoomClient::Impl::Connect(const ConnectSettings& given) {
    if (state != State::disconnected && state != State::disconnecting) return false;
    settings = given;
    if (settings.userId.empty()) {
        if (madeUserId.empty()) madeUserId = MakeUserId();
        settings.userId = madeUserId;
    }
    state = State::connecting;
    upReported = false;
    welcomed = false;
    // This method is given no clock, so the wait for an answer starts with the first Service that
    // follows.
    connectStart.reset();
    ping = 0;

    const auto fail = [&](DisconnectCause cause) {
        Hold({LinkDown{cause}, 0});
        return true;
    };
    if (!enet.Ok()) return fail(DisconnectCause::exceptionOnConnect);
    if (!IsHostName(settings.server.host) || settings.server.port == 0) {
        Log::Warning("room client: \"{}\" is no server address", Printable(settings.server.ToString()));
        return fail(DisconnectCause::serverAddressInvalid);
    }
    // A numeric address is tried first, which spares a name lookup. The second call asks the
    // resolver and may block until it answers.
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, settings.server.host.c_str()) != 0 &&
        enet_address_set_host(&address, settings.server.host.c_str()) != 0) {
        Log::Warning("room client: the server's host {} was not found", settings.server.host);
        return fail(DisconnectCause::dnsExceptionOnConnect);
    }
    address.port = settings.server.port;
    // No address to listen on, room for a single peer, and no bandwidth limit in either direction.
    host = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
    if (!host) {
        Log::Warning("room client: no socket for a connection");
        return fail(DisconnectCause::exceptionOnConnect);
    }
    // The same bound as in OnReceive and SendMessage, so ENet does not gather the fragments of a
    // packet that would be refused anyway.
    host->maximumPacketSize = NetLimits{}.maxBytes;
    host->maximumWaitingData = kMaxWaitingData;
    peer = enet_host_connect(host, &address, protocol::kChannelCount, 0);
    if (!peer) {
        enet_host_destroy(host);
        host = nullptr;
        Log::Warning("room client: could not start a connection to {}", settings.server.ToString());
        return fail(DisconnectCause::exceptionOnConnect);
    }
    link = Link::connecting;
    // Sends the connection request now instead of at the next Service.
    enet_host_flush(host);
    return true;
}

// The order counts. Held calls need the state inRoom and a live link, so they go before Close; the
// queue is emptied before the new entry is added, so that nothing received earlier is reported
// after this call. The room is gone on return, but OnDisconnected waits for the next dispatch. A
// second call does nothing.
void RoomClient::Impl::Disconnect() {
    if (state == State::disconnected || state == State::disconnecting) return;
    SendHeldCalls(0);
    Close();
    held.clear();
    heldBytes = 0;
    ResetRoom();
    state = State::disconnecting;
    upReported = false;
    Hold({LinkDown{DisconnectCause::disconnectByClientLogic, true}, 0});
}

// Reads before it judges the timeouts, so that data which waited through a long gap between calls
// counts as heard and does not end a live connection. Each step tests host again, because the step
// before it may have dropped the link. The flush at the end sends what the listener's handlers
// queued.
void RoomClient::Impl::Service(double now) {
    ServiceClosing();
    if (host && !connectStart) connectStart = now;
    Pump(now);
    const double timeout = settings.timeoutSeconds;
    if (host && timeout > 0) {
        // Before the welcome the whole wait counts from the first Service, even if ENet connected
        // in between. Afterwards each message received starts the wait anew. A timeout of 0 or
        // less turns both checks off.
        if (!welcomed && now - *connectStart >= timeout) {
            Log::Warning("room client: no answer from {} in {} s", settings.server.ToString(), timeout);
            DropLink(DisconnectCause::exceptionOnConnect, true);
        } else if (welcomed && now - lastHeard >= timeout) {
            Log::Warning("room client: nothing heard from {} for {} s", settings.server.ToString(), timeout);
            DropLink(DisconnectCause::clientTimeout, true);
        }
    }
    if (host && welcomed && settings.pingIntervalSeconds > 0 && now >= nextPing) {
        SendMessage(protocol::Ping{SteadySeconds()});
        // On a steady beat of the caller's clock; after a stall, one ping and the beat starts again.
        nextPing += settings.pingIntervalSeconds;
        // With an interval of 1, a ping due at 10.0 and sent at 10.3 leaves the next at 11.0. Sent
        // at 14.2, the sum 11.0 is already past, so the next is due at 15.2.
        if (nextPing <= now) nextPing = now + settings.pingIntervalSeconds;
    }
    Dispatch();
    if (host) enet_host_flush(host);
}

// Runs on the steady clock, as the deadlines do, and drops the entries that ServiceClosingLink
// answers true for. Service calls this even without a live host, which lets an ended connection
// finish.
void RoomClient::Impl::ServiceClosing() {
    const double now = SteadySeconds();
    std::erase_if(closing,
                  [&](Closing& entry) { return ServiceClosingLink(entry.host, entry.peer, entry.deadline, now); });
}

void RoomClient::Impl::Pump(double now) {
    ENetEvent event;
    // A timeout of 0 makes ENet answer at once instead of waiting. The host is tested on each pass
    // because handling an event can destroy it.
    while (host && enet_host_service(host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                KeepUnreliableSendsWhole(event.peer);
                link = Link::up;
                lastHeard = now;
                Hold({LinkUp{}, 0});
                // Uses SendMessage, since Send refuses everything before the welcome and this
                // Hello is what asks for it. If Hold has just ended the link, there is no peer and
                // nothing is sent.
                SendMessage(
                    protocol::Hello{protocol::kVersion, settings.gameVersion, settings.userId, settings.nickName});
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // ENet carries the number that the other side gave, or 0 when the connection was
                // lost. A known cause is taken as given, 0 after the welcome counts as a timeout,
                // and an end before ENet connected is a failed connect whatever the number says.
                DisconnectCause cause = DisconnectCause::clientTimeout;
                if (const auto given = CauseOf(event.data))
                    cause = *given;
                else if (!welcomed)
                    cause = DisconnectCause::exceptionOnConnect;
                if (link == Link::connecting) cause = DisconnectCause::exceptionOnConnect;
                Log::Warning("room client: the connection to {} ended ({})", settings.server.ToString(),
                             static_cast<int>(cause));
                // ENet has finished with this peer, so there is no one left to tell.
                peer = nullptr;
                DropLink(cause, false);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                OnReceive(*event.packet, now);
                // A received packet belongs to the receiver, not to the host. It is freed here
                // even when OnReceive has just destroyed the host.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

// Sorts out a message on arrival. What ends the link, the Welcome's flag and Pong are dealt with
// here even while dispatch is held; the Welcome itself and the remaining messages are queued. A
// message that does not decode or has an impossible shape ends the connection, so Apply may rely
// on what CheckShape has tested.
void RoomClient::Impl::OnReceive(ENetPacket& packet, double now) {
    ++counters.messagesReceived;
    counters.bytesReceived += packet.dataLength;
    lastHeard = now;
    const NetLimits limits;
    if (packet.dataLength > limits.maxBytes)
        return Fault("a message of " + std::to_string(packet.dataLength) + " bytes");
    auto decoded = protocol::Decode({packet.data, packet.dataLength}, limits);
    if (!decoded.message) return Fault("a message that does not read: " + decoded.fault);
    protocol::Message& message = *decoded.message;
    const std::int64_t kind = protocol::KindOf(message);
    // Relies on the numbering of the kinds: those that clients send come before Welcome. A new
    // message kind must go on the right side of it.
    if (kind < protocol::KindOf<protocol::Welcome>())
        return Fault(std::string("a message that only clients send: ") + std::string(protocol::KindName(kind)));
    if (const std::string fault = CheckShape(message); !fault.empty()) return Fault(fault);

    if (const auto* refused = std::get_if<protocol::Refused>(&message)) {
        Log::Warning("room client: the server refused this client (its protocol version {}, ours {}): {}",
                     refused->serverVersion, protocol::kVersion, Printable(refused->reason));
        return DropLink(DisconnectCause::disconnectByServerLogic, true);
    }
    if (const auto* kicked = std::get_if<protocol::Kicked>(&message)) {
        const DisconnectCause cause = CauseOf(static_cast<std::int64_t>(kicked->cause))
                                          .value_or(DisconnectCause::disconnectByServerReasonUnknown);
        Log::Warning("room client: the server ended the connection ({}): {}", static_cast<int>(cause),
                     Printable(kicked->reason));
        return DropLink(cause, true);
    }
    // Refused and Kicked have been handled above, so the server can turn a client away without
    // welcoming it first.
    if (!welcomed && !std::holds_alternative<protocol::Welcome>(message))
        return Fault(std::string(protocol::KindName(kind)) + " before the welcome");
    if (std::holds_alternative<protocol::Welcome>(message)) {
        if (welcomed) return Fault("a second welcome");
        welcomed = true;
        // Makes the first ping due in this same Service, which then sets the beat.
        nextPing = now;
    }
    if (const auto* pong = std::get_if<protocol::Pong>(&message)) {
        // The Pong brings back the steady time that Ping carried, so no clock of the server is
        // involved: 0.0424 s gives 42 ms. A trip that is negative, not finite or ten minutes long
        // and more leaves the last figure in place.
        const double trip = SteadySeconds() - pong->clientTime;
        if (std::isfinite(trip) && trip >= 0 && trip < 600) ping = static_cast<int>(std::lround(trip * 1000));
        return;
    }
    // Weighed before the move, which would leave empty strings and lists to count.
    const std::size_t bytes = Footprint(message);
    Hold({std::move(message), bytes});
}

/// What a sound server never sends, whatever state the room is in.
std::string RoomClient::Impl::CheckShape(const protocol::Message& message) const {
    return std::visit(Overloaded{
                          [](const protocol::Joined& joined) -> std::string {
                              if (joined.players.size() > kMaxPlayers)
                                  return "a room of more than " + std::to_string(kMaxPlayers);
                              std::set<std::int64_t> numbers;
                              for (const auto& player : joined.players)
                                  if (!IsPlayerNumber(player.number) || !numbers.insert(player.number).second)
                                      return "a room with a wrong or repeated player number " +
                                             std::to_string(player.number);
                              // The set does two jobs: insert finds repeated numbers, and contains
                              // shows that this client and the master are listed. A master number
                              // of 0 stands for a room without one and is let through.
                              if (!numbers.contains(joined.localNumber)) return "a room without this client";
                              if (joined.masterNumber != 0 && !numbers.contains(joined.masterNumber))
                                  return "a room whose master is not in it";
                              // A player's ids begin one past number * kViewBlock: player 3 has 3
                              // * kViewBlock + 1 up to 4 * kViewBlock - 1. The multiple itself is
                              // no id of the block, which is why the test also refuses a value
                              // equal to start.
                              const std::int64_t start = joined.localNumber * protocol::kViewBlock;
                              if (joined.nextViewId <= start || joined.nextViewId >= start + protocol::kViewBlock)
                                  return "a first view id outside this player's block";
                              return {};
                          },
                          [](const protocol::PlayerJoined& joined) -> std::string {
                              return IsPlayerNumber(joined.player.number) ? "" : "a player without a number";
                          },
                          [](const protocol::PlayerLeft& left) -> std::string {
                              return IsPlayerNumber(left.number) ? "" : "a player without a number left";
                          },
                          [](const protocol::MasterChanged& changed) -> std::string {
                              return IsPlayerNumber(changed.number) ? "" : "a master without a number";
                          },
                          [](const protocol::PropertiesChanged& changed) -> std::string {
                              return changed.actor == 0 || IsPlayerNumber(changed.actor) ? "" : "properties of no one";
                          },
                          [](const auto&) -> std::string { return {}; },
                      },
                      message);
}

void RoomClient::Impl::Fault(const std::string& what) {
    Log::Warning("room client: {} from {}; the connection ends", Printable(what), settings.server.ToString());
    DropLink(DisconnectCause::exception, true);
}

// Ends the link at once but leaves the state and the room alone. Until the queued LinkDown is
// applied, the listener still sees the room and gets the messages received before the end. Sends
// fail from here on, since no peer is left.
void RoomClient::Impl::DropLink(DisconnectCause cause, bool tellServer) {
    if (tellServer && peer) enet_peer_disconnect_now(peer, static_cast<enet_uint32>(cause));
    DestroyLink();
    Hold({LinkDown{cause}, 0});
}

void RoomClient::Impl::DestroyLink() {
    if (host) {
        // ENet's totals go with the host, so they are added to the counters first. GetCounters
        // adds those of a live host itself.
        counters.wireBytesSent += host->totalSentData;
        counters.wireBytesReceived += host->totalReceivedData;
        enet_host_destroy(host);
    }
    host = nullptr;
    peer = nullptr;
    link = Link::none;
    welcomed = false;
}

void RoomClient::Impl::Hold(Held item) {
    if (held.size() >= kMaxHeldMessages || heldBytes + item.bytes > kMaxHeldBytes) {
        // A LinkDown is let in even when the queue is full. Fault ends in DropLink, which calls
        // Hold again; refusing that entry too would recurse without end, and the listener would
        // never hear that the connection is over.
        if (!std::holds_alternative<LinkDown>(item.entry)) return Fault("more messages than this client keeps");
    }
    heldBytes += item.bytes;
    held.push_back(std::move(item));
}

// Needs a link that is up but not the welcome. True means that ENet has taken the packet, not that
// the server has it.
bool RoomClient::Impl::SendMessage(const protocol::Message& message, std::uint8_t channel) {
    if (!peer || link != Link::up) return false;
    const NetBytes bytes = protocol::Encode(message);
    if (bytes.size() > NetLimits{}.maxBytes) {
        Log::Warning("room client: a {} of {} bytes is too big to send", protocol::KindName(protocol::KindOf(message)),
                     bytes.size());
        return false;
    }
    // Streamed state stays unreliable even when it needs several fragments: a lost piece loses one tick.
    ENetPacket* packet = enet_packet_create(
        bytes.data(), bytes.size(),
        channel == protocol::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
    if (!packet) return false;
    if (enet_peer_send(peer, channel, packet) != 0) {
        // ENet owns a packet only once it has accepted it, so after a refusal it must be freed
        // here.
        enet_packet_destroy(packet);
        return false;
    }
    ++counters.messagesSent;
    counters.bytesSent += bytes.size();
    const auto* call = std::get_if<protocol::Call>(&message);
    // Calls are tallied under their method and other messages under the name of their kind, so
    // Hello and Ping appear in CallsSent as well.
    const std::string_view name = call ? std::string_view(call->method) : protocol::KindName(protocol::KindOf(message));
    auto found = callsSent.find(name);
    if (found == callsSent.end()) found = callsSent.emplace(std::string(name), MethodTally{}).first;
    MethodTally& sent = found->second;
    ++sent.tally.calls;
    sent.tally.bytes += bytes.size();
    // Keeps the highest count that one view has reached. Calls on views 5, 5 and 7 leave calls at
    // 3 and mostOfOneView at 2.
    if (call) sent.tally.mostOfOneView = std::max(sent.tally.mostOfOneView, ++sent.byView[call->viewId]);
    enet_host_flush(host);
    return true;
}

bool RoomClient::Impl::Send(const protocol::Message& message, std::uint8_t channel) {
    if (!welcomed) return false;
    return SendMessage(message, channel);
}

// Takes the matching calls out of the list first and sends them in the order in which they were
// held. They leave the list even when the state is not inRoom or a send fails, so a stale call
// cannot turn up later.
void RoomClient::Impl::SendHeldCalls(std::int64_t viewId) {
    if (heldCalls.empty()) return;
    std::vector<protocol::Call> going;
    std::erase_if(heldCalls, [&](protocol::Call& call) {
        if (viewId != 0 && call.viewId != viewId) return false;
        going.push_back(std::move(call));
        return true;
    });
    if (state != State::inRoom) return;
    for (const protocol::Call& call : going) Send(call);
}

// ---- dispatch --------------------------------------------------------------------------------------------

void RoomClient::Impl::Dispatch() {
    while (dispatching && !held.empty()) {
        Held item = std::move(held.front());
        held.pop_front();
        heldBytes -= item.bytes;
        std::visit([&](auto& entry) { Apply(entry); }, item.entry);
        retiredRoom.reset();
    }
}

void RoomClient::Impl::Apply(const LinkUp&) {
    // The state does not move here: the client counts as connecting until the server's Welcome is
    // applied.
    if (state != State::connecting) return;
    upReported = true;
    listener.OnConnected();
}

void RoomClient::Impl::Apply(const LinkDown& down) {
    if (!down.reportOnly) {
        ResetRoom();
        state = State::disconnected;
        upReported = false;
    } else if (state == State::disconnecting) {
        // Only a state that is still disconnecting moves on. If Connect was called after
        // Disconnect, the state is connecting by now, and the late report of the old end must not
        // disturb the new attempt.
        state = State::disconnected;
    }
    listener.OnDisconnected(down.cause);
}

// The counterpart of Fault for a message found wrong while it is being applied. It reports the end
// straight away and discards what waits in the queue, since those entries build on a room that is
// no longer trusted. Callers must return at once, as the room is gone afterwards.
void RoomClient::Impl::DispatchFault(const std::string& what) {
    Log::Warning("room client: {} from {}; the connection ends", Printable(what), settings.server.ToString());
    if (peer) enet_peer_disconnect_now(peer, static_cast<enet_uint32>(DisconnectCause::exception));
    DestroyLink();
    held.clear();
    heldBytes = 0;
    Apply(LinkDown{DisconnectCause::exception});
}

void RoomClient::Impl::ResetRoom() {
    // A listener that ends the connection while it is told of a player may still read that player.
    if (room) retiredRoom = std::move(room);
    // A moved-from optional still holds a value, an emptied room. Without the reset, `room` would
    // go on testing true.
    room.reset();
    roomBytes = 0;
    localNumber = 0;
    nextViewId = 0;
    ownViewIds.clear();
    heldCalls.clear();
    controlHeard = 0;
    // View ids name other objects in the next room: the most of one view starts anew there.
    for (auto& [method, sent] : callsSent) sent.byView.clear();
}

void RoomClient::Impl::MergeRoomState(NetDict& into, const NetDict& changes) {
    // The replaced entries must be weighed before Merge overwrites or erases them, and the new
    // ones after it.
    Release(Footprint(into, changes));
    Merge(into, changes);
    roomBytes += Footprint(into, changes);
}

// After false the connection has ended, the room is reset and OnDisconnected has been called.
// Pointers to players taken before the call must not be used.
bool RoomClient::Impl::RoomWithinBounds() {
    if (roomBytes <= kMaxRoomBytes) return true;
    DispatchFault("a room larger than this client keeps");
    return false;
}

// Gives a pointer into the room's own list, or null without a room or a match. Adding or removing
// players may leave it dangling. Inactive players are found too.
NetPlayer* RoomClient::Impl::Player(std::int64_t number) {
    if (!room) return nullptr;
    auto found = std::find_if(room->players.begin(), room->players.end(),
                              [&](const NetPlayer& player) { return player.number == number; });
    return found == room->players.end() ? nullptr : &*found;
}

void RoomClient::Impl::Apply(protocol::Message& message) {
    using namespace protocol;
    const std::string_view kind = KindName(KindOf(message));
    // A message of any other kind without a room shows a server out of step and ends the
    // connection. Streamed is let off because it travels unreliably and in a channel of its own:
    // it may overtake the Joined or trail the Left, and is then simply ignored.
    const bool roomKind = !std::holds_alternative<Welcome>(message) &&
                          !std::holds_alternative<OperationFailed>(message) &&
                          !std::holds_alternative<Joined>(message) && !std::holds_alternative<Streamed>(message);
    if (roomKind && !room) return DispatchFault(std::string(kind) + " outside a room");

    std::visit(Overloaded{
                   [&](Welcome& welcome) {
                       if (state != State::connecting) return;
                       if (!welcome.userId.empty() && welcome.userId.size() <= kMaxUserIdLength)
                           settings.userId = welcome.userId;
                       state = State::connected;
                       Log::Debug("room client: connected to {} as {}", settings.server.ToString(),
                                  Printable(settings.userId));
                       listener.OnConnectedToMaster();
                   },
                   [&](OperationFailed& failed) {
                       const bool join = failed.operation == KindOf<protocol::CreateRoom>() ||
                                         failed.operation == KindOf<protocol::JoinRoom>() ||
                                         failed.operation == KindOf<protocol::JoinRandomRoom>();
                       if (!join || state != State::joining) {
                           Log::Warning("room client: the server refused a {} ({}): {}", KindName(failed.operation),
                                        failed.code, Printable(failed.message));
                           return;
                       }
                       // Set before the report, so that the handler can ask for another room right
                       // there.
                       state = State::connected;
                       // createIfNone is read only for a random join, as only those requests set
                       // it. A refused JoinRandomOrCreateRoom therefore ends in
                       // OnCreateRoomFailed.
                       const bool creation = failed.operation == KindOf<protocol::CreateRoom>() ||
                                             (failed.operation == KindOf<protocol::JoinRandomRoom>() && createIfNone);
                       if (creation)
                           listener.OnCreateRoomFailed(failed.code, failed.message);
                       else if (failed.operation == KindOf<protocol::JoinRoom>())
                           listener.OnJoinRoomFailed(failed.code, failed.message);
                       else
                           listener.OnJoinRandomFailed(failed.code, failed.message);
                   },
                   [&](Joined& joined) {
                       if (state != State::joining) return DispatchFault("a room that this client did not ask for");
                       localNumber = static_cast<int>(joined.localNumber);
                       NetRoom next;
                       next.name = std::move(joined.name);
                       next.options = std::move(joined.options);
                       next.properties = std::move(joined.properties);
                       next.masterNumber = static_cast<int>(joined.masterNumber);
                       for (const auto& player : joined.players) next.players.push_back(ToPlayer(player, localNumber));
                       // The list stays in rising order of number from here on. PlayerJoined
                       // relies on that when it looks for its place with upper_bound.
                       std::sort(next.players.begin(), next.players.end(),
                                 [](const NetPlayer& a, const NetPlayer& b) { return a.number < b.number; });
                       room = std::move(next);
                       // The count starts afresh with each room: its properties first, then each
                       // player. PlayerJoined, PlayerLeft and MergeRoomState keep it up to date by
                       // what they add and remove.
                       roomBytes = Footprint(room->properties);
                       for (const NetPlayer& player : room->players) roomBytes += Footprint(player);
                       if (!RoomWithinBounds()) return;
                       nextViewId = joined.nextViewId;
                       controlHeard = joined.control;
                       ownViewIds.clear();
                       // The server's record of this player replaces the local copy, so the next
                       // join carries what the room really had.
                       if (const NetPlayer* local = Player(localNumber)) localProperties = local->properties;
                       state = State::inRoom;
                       if (joined.created) listener.OnCreatedRoom();
                       // The handler of OnCreatedRoom may have disconnected, and then there is no
                       // room left to report.
                       if (room) listener.OnJoinedRoom();
                   },
                   [&](ReplayDone&) { listener.OnReplayDone(); },
                   [&](Left&) {
                       ResetRoom();
                       state = State::connected;
                       listener.OnLeftRoom();
                       // Back in the state in which a room can be asked for. If the OnLeftRoom
                       // handler has already started a join or disconnected, the state has changed
                       // and the second report is left out.
                       if (state == State::connected) listener.OnConnectedToMaster();
                   },
                   [&](PlayerJoined& joined) {
                       // Noted before the checks below, so that a message which is then ignored
                       // still counts as a change this client has heard of.
                       Heard(joined.control);
                       if (joined.player.number == localNumber)
                           return Log::Warning("room client: the server says that this client joined again");
                       NetPlayer* player = Player(joined.player.number);
                       if (player && !player->inactive)
                           return Log::Warning("room client: player {} joined twice", joined.player.number);
                       if (!player) {
                           if (room->players.size() >= kMaxPlayers) return DispatchFault("too many players");
                           NetPlayer fresh;
                           fresh.number = static_cast<int>(joined.player.number);
                           auto at = std::upper_bound(room->players.begin(), room->players.end(), fresh.number,
                                                      [](int number, const NetPlayer& p) { return number < p.number; });
                           player = &*room->players.insert(at, std::move(fresh));
                       } else {
                           // The old record's weight goes before its fields are overwritten; the
                           // new weight is added once they are set. A new player has nothing to
                           // take off.
                           Release(Footprint(*player));
                       }
                       // A player who comes back keeps its record, and with it the tag object.
                       player->userId = std::move(joined.player.userId);
                       player->nickName = std::move(joined.player.nickName);
                       player->properties = std::move(joined.player.properties);
                       player->inactive = false;
                       player->isLocal = false;
                       roomBytes += Footprint(*player);
                       if (!RoomWithinBounds()) return;
                       listener.OnPlayerEnteredRoom(*player);
                   },
                   [&](PlayerLeft& left) {
                       Heard(left.control);
                       if (left.number == localNumber)
                           return Log::Warning("room client: the server says that this client left without a leave");
                       NetPlayer* player = Player(left.number);
                       if (!player) return Log::Warning("room client: unknown player {} left", left.number);
                       if (left.inactive) {
                           // The record stays in the list, and so does its weight in roomBytes,
                           // ready for the player to come back. PlayerList leaves it out, while
                           // FindPlayer still finds it.
                           player->inactive = true;
                           listener.OnPlayerLeftRoom(*player);
                           return;
                       }
                       // Weighed before the move, which would empty the strings and properties and
                       // leave too much counted.
                       Release(Footprint(*player));
                       const NetPlayer gone = std::move(*player);
                       // The moved-from record still has its number, a plain int, so it is found
                       // and removed. The listener reads `gone`, which outlives the record, and
                       // finds the player no longer in the room.
                       std::erase_if(room->players, [&](const NetPlayer& p) { return p.number == left.number; });
                       listener.OnPlayerLeftRoom(gone);
                   },
                   [&](MasterChanged& changed) {
                       Heard(changed.control);
                       const NetPlayer* master = Player(changed.number);
                       if (!master || master->inactive)
                           return Log::Warning("room client: player {} cannot be the master client", changed.number);
                       room->masterNumber = master->number;
                       listener.OnMasterClientSwitched(*master);
                   },
                   [&](PropertiesChanged& changed) {
                       if (changed.actor == 0) {
                           MergeRoomState(room->properties, changed.properties);
                           if (!RoomWithinBounds()) return;
                           // The listener gets the changes as they came, with a null value for
                           // each removed key, and not the merged result.
                           return listener.OnRoomPropertiesUpdate(changed.properties);
                       }
                       NetPlayer* player = Player(changed.actor);
                       if (!player) return Log::Warning("room client: properties of unknown player {}", changed.actor);
                       MergeRoomState(player->properties, changed.properties);
                       if (!RoomWithinBounds()) return;
                       // Keeps the copy that goes out with the next join in step with the room.
                       if (player->isLocal) localProperties = player->properties;
                       listener.OnPlayerPropertiesUpdate(*player, changed.properties);
                   },
                   [&](Instantiated& made) {
                       // An object of this player's block that the server reports, such as one
                       // replayed after a rejoin, holds its id, so AllocateViewId will not hand
                       // that id out again.
                       if (InOwnBlock(made.object.viewId)) ownViewIds.insert(made.object.viewId);
                       listener.OnInstantiated(made);
                   },
                   [&](Destroyed& destroyed) {
                       ownViewIds.erase(destroyed.viewId);
                       listener.OnDestroyed(destroyed.viewId);
                   },
                   [&](OwnershipChanged& changed) {
                       Heard(changed.control);
                       // The owner arrives as 64 bits. Clamping turns a negative number into 0 and
                       // a huge one into the largest int, where a plain cast could yield the
                       // number of some other player.
                       listener.OnOwnershipChanged(
                           changed.viewId, static_cast<int>(std::clamp<std::int64_t>(changed.owner, 0,
                                                                                     std::numeric_limits<int>::max())));
                   },
                   [&](Called& called) { listener.OnCalled(called); },
                   [&](Streamed& streamed) {
                       if (room) listener.OnStreamed(streamed);
                   },
                   [&](auto&) {},
               },
               message);
}

// ---- the public face -------------------------------------------------------------------------------------

RoomClient::RoomClient(RoomClientListener& listener) : impl_(std::make_unique<Impl>(listener)) {}
RoomClient::~RoomClient() = default;

bool RoomClient::Connect(const ConnectSettings& settings) { return impl_->Connect(settings); }
void RoomClient::Disconnect() { impl_->Disconnect(); }
void RoomClient::Service(double now) { impl_->Service(now); }
void RoomClient::SetDispatching(bool on) { impl_->dispatching = on; }
bool RoomClient::Dispatching() const { return impl_->dispatching; }

RoomClient::State RoomClient::GetState() const { return impl_->state; }

bool RoomClient::IsConnected() const {
    switch (impl_->state) {
        case State::disconnected:
        case State::disconnecting:
            return false;
        // Between ENet's connect and the Welcome the client counts as connected but not as ready;
        // IsConnectedAndReady waits for the Welcome.
        case State::connecting:
            return impl_->upReported;
        default:
            return true;
    }
}

bool RoomClient::IsConnectedAndReady() const {
    return impl_->state == State::connected || impl_->state == State::inRoom;
}
bool RoomClient::InRoom() const { return impl_->state == State::inRoom; }
// InRoom comes first because it guarantees that the room exists. While a leave is unanswered the
// room is still there, but the answer is false.
bool RoomClient::IsMasterClient() const {
    return InRoom() && impl_->room->masterNumber != 0 && impl_->room->masterNumber == impl_->localNumber;
}
int RoomClient::Ping() const { return impl_->ping; }
const ConnectSettings& RoomClient::Settings() const { return impl_->settings; }

bool RoomClient::CreateRoom(const std::string& name, const protocol::RoomOptions& options) {
    if (impl_->state != State::connected) return false;
    if (!impl_->Send(protocol::CreateRoom{name, options, impl_->localProperties})) return false;
    // The state moves only after the send has succeeded. A false answer thus leaves the client
    // ready for another try, and a true one means that OperationFailed or Joined will find the
    // state joining.
    impl_->state = State::joining;
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (impl_->state != State::connected) return false;
    if (!impl_->Send(protocol::JoinRoom{name, false, impl_->localProperties})) return false;
    impl_->state = State::joining;
    return true;
}

bool RoomClient::RejoinRoom(const std::string& name) {
    if (impl_->state != State::connected) return false;
    // The same message as JoinRoom with its second field true. Success and failure come back
    // through the same reports.
    if (!impl_->Send(protocol::JoinRoom{name, true, impl_->localProperties})) return false;
    impl_->state = State::joining;
    return true;
}

bool RoomClient::JoinRandomRoom(const NetDict& expectedProperties, int expectedMaxPlayers) {
    if (impl_->state != State::connected) return false;
    if (!impl_->Send(protocol::JoinRandomRoom{expectedMaxPlayers, expectedProperties, impl_->localProperties}))
        return false;
    impl_->state = State::joining;
    impl_->createIfNone = false;
    return true;
}

bool RoomClient::JoinRandomOrCreateRoom(const NetDict& expectedProperties, int expectedMaxPlayers,
                                        const std::string& name, const protocol::RoomOptions& options) {
    if (impl_->state != State::connected) return false;
    protocol::JoinRandomRoom join{expectedMaxPlayers, expectedProperties, impl_->localProperties};
    join.createIfNone = true;
    join.createName = name;
    join.createOptions = options;
    if (!impl_->Send(join)) return false;
    impl_->state = State::joining;
    // Remembered because the refusal does not say whether a room would have been created; Apply
    // reads it to choose the report.
    impl_->createIfNone = true;
    return true;
}

bool RoomClient::LeaveRoom(bool becomeInactive) {
    if (impl_->state != State::inRoom) return false;
    // Held calls go out ahead of the leave, while the state is still inRoom. After it
    // SendHeldCalls would drop them.
    impl_->SendHeldCalls(0);
    if (!impl_->Send(protocol::LeaveRoom{becomeInactive})) return false;
    impl_->state = State::leaving;
    return true;
}

const NetRoom* RoomClient::CurrentRoom() const { return impl_->room ? &*impl_->room : nullptr; }
// Stays available while a leave is under way; it turns null once Left is applied or the link's end
// resets the room.
NetRoom* RoomClient::CurrentRoom() { return impl_->room ? &*impl_->room : nullptr; }

const NetPlayer* RoomClient::LocalPlayer() const {
    return impl_->room ? const_cast<Impl&>(*impl_).Player(impl_->localNumber) : nullptr;
}
NetPlayer* RoomClient::FindPlayer(int number) { return impl_->Player(number); }
// The cast only reaches Player, which is not const because it hands out a changeable record.
// Nothing is modified here.
const NetPlayer* RoomClient::FindPlayer(int number) const { return const_cast<Impl&>(*impl_).Player(number); }
const NetPlayer* RoomClient::MasterClient() const {
    return impl_->room ? FindPlayer(impl_->room->masterNumber) : nullptr;
}

// The pointers lead into the room's own records in rising order of number. Do not keep them across
// Service or Disconnect, which may change or drop the list.
std::vector<const NetPlayer*> RoomClient::PlayerList() const {
    std::vector<const NetPlayer*> players;
    if (impl_->room)
        for (const NetPlayer& player : impl_->room->players)
            if (!player.inactive) players.push_back(&player);
    return players;
}

std::vector<const NetPlayer*> RoomClient::PlayerListOthers() const {
    std::vector<const NetPlayer*> players = PlayerList();
    std::erase_if(players, [](const NetPlayer* player) { return player->isLocal; });
    return players;
}

bool RoomClient::SetLocalPlayerProperties(const NetDict& properties) {
    Impl& impl = *impl_;
    if (!impl.room && impl.state != State::joining) {
        // Outside a room they wait for the next join, which carries them. A join under way has gone already.
        Merge(impl.localProperties, properties);
        return true;
    }
    // Reached with false during a join, whose message has already taken a copy of the properties,
    // and while a leave is unanswered.
    if (impl.state != State::inRoom) return false;
    if (!impl.Send(protocol::SetProperties{impl.localNumber, properties})) return false;
    // Only the copy for later joins changes now. The player's record in the room follows when a
    // PropertiesChanged is applied, either the server's or the one queued below, so the listener
    // sees the change and the record move together.
    Merge(impl.localProperties, properties);
    // Without publishing to all, the server tells only the others; this client hears its own change here.
    if (!impl.room->options.publishPropertiesToAll)
        impl.Hold({protocol::PropertiesChanged{impl.localNumber, properties, impl.localNumber}, 0});
    return true;
}

bool RoomClient::SetRoomProperties(const NetDict& properties) {
    if (impl_->state != State::inRoom) return false;
    // Actor 0 stands for the room. True means sent: the room's own record stays as it is until a
    // PropertiesChanged for actor 0 is applied.
    return impl_->Send(protocol::SetProperties{0, properties});
}

bool RoomClient::SendInstantiate(const protocol::Instantiate& object) {
    if (impl_->state != State::inRoom) return false;
    if (!impl_->Send(object)) return false;
    // Takes the id even if it did not come from AllocateViewId, so that it cannot be handed out a
    // second time.
    if (impl_->InOwnBlock(object.viewId)) impl_->ownViewIds.insert(object.viewId);
    return true;
}

bool RoomClient::SendDestroy(std::int64_t viewId) {
    if (impl_->state != State::inRoom) return false;
    // Calls held for this view must reach the server before the Destroy, while the view still
    // names an object. Both use the reliable channel, which keeps their order.
    impl_->SendHeldCalls(viewId);
    if (!impl_->Send(protocol::Destroy{viewId})) return false;
    // Frees the id at once, without waiting for the server's Destroyed. AllocateViewId comes back
    // to it only after going round the rest of the block.
    impl_->ownViewIds.erase(viewId);
    return true;
}

bool RoomClient::SendTransferOwnership(std::int64_t viewId, int newOwner) {
    if (impl_->state != State::inRoom) return false;
    // The view's held calls were made under the present owner, so they go out before the request
    // that changes it.
    impl_->SendHeldCalls(viewId);
    return impl_->Send(protocol::TransferOwnership{viewId, newOwner});
}

bool RoomClient::SendCall(protocol::Call call) {
    if (impl_->state != State::inRoom) return false;
    // Earlier calls on the same view go first, so a direct call does not overtake a held one.
    // Calls held for other views keep waiting.
    impl_->SendHeldCalls(call.viewId);
    call.control = impl_->controlHeard;
    return impl_->Send(call);
}

bool RoomClient::HoldCall(protocol::Call call) {
    Impl& impl = *impl_;
    // The state can still be inRoom after the link has dropped, until the LinkDown is applied.
    // Testing welcomed refuses a call that could no longer go out.
    if (impl.state != State::inRoom || !impl.welcomed) return false;
    // A later call with the same view, target, player and method replaces the earlier one,
    // whatever its arguments. Three such calls before SendHeldCalls send only the third, and it
    // takes its place at the end of the list, not where the first one stood.
    std::erase_if(impl.heldCalls, [&](const protocol::Call& earlier) {
        return earlier.viewId == call.viewId && earlier.target == call.target && earlier.player == call.player &&
               earlier.method == call.method;
    });
    // What the sender knew as it made the call is what the server judges it by, however long it waits here.
    call.control = impl.controlHeard;
    impl.heldCalls.push_back(std::move(call));
    return true;
}

void RoomClient::SendHeldCalls(std::int64_t viewId) { impl_->SendHeldCalls(viewId); }

bool RoomClient::SendStream(const NetArray& entries) {
    if (impl_->state != State::inRoom) return false;
    // Goes out unreliably on the stream channel, so it has no fixed order against calls and a lost
    // one is not sent again.
    return impl_->Send(protocol::Stream{entries}, protocol::kStreamChannel);
}

// Hands out an id that no living object of this player uses and marks it as taken until
// SendDestroy, a Destroyed or the end of the room frees it. Answers 0, which lies in no player's
// block, without a room or when the block is full.
std::int64_t RoomClient::AllocateViewId() {
    Impl& impl = *impl_;
    if (!impl.room) return 0;
    // Round the block from where it went on, past the ids that still name an object.
    for (std::int64_t i = 0; i < protocol::kViewBlock - 1; ++i) {
        std::int64_t id = impl.nextViewId;
        // Starts again at the block's first id after the last one. For player 3, nextViewId
        // reaches 4 * kViewBlock after the id 4 * kViewBlock - 1 and goes back to 3 * kViewBlock +
        // 1. The loop makes kViewBlock - 1 passes, one for each id of the block.
        if (id < impl.BlockStart() || id > impl.BlockEnd()) id = impl.BlockStart();
        impl.nextViewId = id + 1;
        if (!impl.ownViewIds.contains(id)) {
            impl.ownViewIds.insert(id);
            return id;
        }
    }
    Log::Warning("room client: every view id of player {} is taken", impl.localNumber);
    return 0;
}

std::map<std::string, RoomClient::CallTally, std::less<>> RoomClient::CallsSent() const {
    std::map<std::string, CallTally, std::less<>> calls;
    // Copies the totals only and leaves out the counts by view. The totals run on across rooms,
    // and mostOfOneView is the highest that any of those rooms reached.
    for (const auto& [method, tally] : impl_->callsSent) calls.emplace(method, tally.tally);
    return calls;
}

RoomClient::Counters RoomClient::GetCounters() const {
    Counters counters = impl_->counters;
    // ENet's totals of the live host are added to the copy only. They enter the stored counters
    // when the link ends, so no byte is counted twice.
    if (const ENetHost* host = impl_->host) {
        counters.wireBytesSent += host->totalSentData;
        counters.wireBytesReceived += host->totalReceivedData;
    }
    return counters;
}

}  // namespace engine
