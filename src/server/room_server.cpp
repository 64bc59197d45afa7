/*
 * Drives the room rules and the chat rules over one ENet host, and starts and stops the HTTP side.
 * Start prepares the data folder and binds the ports; Run is then the loop on one thread that
 * turns ENet events into calls on the two cores, ticks them and flushes what they queued. The
 * cores answer through Impl's Outbox methods, which look peers up by id, so an id erased from the
 * map is silently skipped. Peers and rooms belong to the Run thread; other threads reach only the
 * stop flag and the published copy of the counters.
 */
#include "server/room_server.h"

#include "engine/net/enet_init.h"
#include "engine/services/log.h"
#include "server/chat/chat_server_core.h"
#include "server/http_front.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <chrono>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace server {

namespace protocol = engine::protocol;
using engine::Log;

namespace {

// Bounds one turn of Run, so that a steady flow of events cannot keep the ticks and the flush
// waiting.
constexpr int kMaxEventsPerTurn = 20000;
/// The web API's promo codes, in the data folder.
constexpr const char* kPromoFile = "promocodes.sqlite";
// Seconds between two publishings of the counters, so a reader sees figures up to about this old.
constexpr double kCountersInterval = 0.05;
constexpr double kShutdownSeconds = 1;
// How long a silent peer keeps its place: ENet drops it after these many milliseconds without answers.
constexpr enet_uint32 kPeerTimeoutMinimumMs = 3000;
constexpr enet_uint32 kPeerTimeoutMaximumMs = 10000;

// The id is kept in the peer's data pointer as a plain number, with nothing allocated; a cleared
// pointer reads as 0, which is no peer.
PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data)); }

/// The bytes that wait to go out to a peer: queued, and sent but not yet acknowledged.
std::size_t Waiting(ENetPeer& peer) {
    // Reliable bytes that are sent but not acknowledged have left the outgoing list and are
    // counted by ENet itself.
    std::size_t bytes = peer.reliableDataInTransit;
    for (ENetListIterator node = enet_list_begin(&peer.outgoingCommands); node != enet_list_end(&peer.outgoingCommands);
         node = enet_list_next(node)) {
        // The list node is the first member of ENetOutgoingCommand, which makes the cast valid.
        // Commands without a packet, such as pings, carry no payload to count.
        const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(node);
        if (command->packet) bytes += command->fragmentLength;
    }
    return bytes;
}

}  // namespace

struct RoomServer::Impl final : Outbox {
    // Members are built in the order of their declaration, whatever the order here: options come
    // before the clock and the cores that read them. The peer map comes after both cores, so
    // neither may send from its constructor.
    explicit Impl(RoomServerOptions givenOptions)
        : options(std::move(givenOptions)),
          clock(options.wallClock ? *options.wallClock : systemClock),
          core(*this, options.limits),
          chat(*this, options.limits.chat, options.limits.helloTimeoutSeconds),
          http(clock),
          start(std::chrono::steady_clock::now()) {}

    // Covers a server that was started but never run; Run destroys the host itself and leaves a
    // null pointer here.
    ~Impl() override {
        http.Stop();
        if (host) enet_host_destroy(host);
    }

    // Seconds since construction on the steady clock, so that a change of the system's date moves
    // no timeout. Both cores get their times from here.
    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

    /// A connection as the transport holds it.
    struct Link {
        ENetPeer* peer = nullptr;
        /// The bytes given to ENet for it since they were last counted, and those counted then: at least what
        /// waits to go out, counted again once it seems past the bound.
        std::size_t queued = 0;
        bool chat = false;  ///< a chat connection, which the chat's rules hear of instead of the rooms'
    };

    // One packet is shared by all receivers, ENet counting the references. A receiver over its
    // bound is cut off here but only noted in the behind list, because the core may be in the
    // middle of walking its own tables.
    void Send(std::span<const PeerId> receivers, const engine::NetBytes& message, std::uint8_t channel) override {
        // Streamed state stays unreliable even when it needs several fragments: a lost piece loses one tick.
        const enet_uint32 flags =
            channel == protocol::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
        ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
        if (!packet) return;
        for (const PeerId id : receivers) {
            const auto found = peers.find(id);
            if (found == peers.end()) continue;
            Link& link = found->second;
            // The running sum only grows and so overestimates; the exact walk over the queue is
            // made only when the sum passes the bound. With a bound of 1000, a sum of 990 and a
            // message of 20, the queue is counted again, and if 300 really wait the message goes
            // out and the sum becomes 320.
            if (link.queued + message.size() > options.limits.peerQueueBytes) {
                link.queued = Waiting(*link.peer);
                if (link.queued + message.size() > options.limits.peerQueueBytes) {
                    // What waits for it goes at once, and its room hears of it once the core is done here.
                    link.peer->data = nullptr;
                    // Unlike the later kind of disconnect, this one throws away what is queued,
                    // which is the very thing the peer cannot keep up with.
                    enet_peer_disconnect(
                        link.peer, static_cast<enet_uint32>(protocol::DisconnectCause::disconnectByOperationLimit));
                    behind.emplace_back(id, link.chat);
                    peers.erase(found);
                    continue;
                }
            }
            enet_peer_send(link.peer, channel, packet);
            link.queued += message.size();
        }
        // No peer took the packet, so ENet will not free it.
        if (packet->referenceCount == 0) enet_packet_destroy(packet);
    }

    void Disconnect(PeerId id, protocol::DisconnectCause cause) override {
        const auto found = peers.find(id);
        if (found == peers.end()) return;
        found->second.peer->data = nullptr;  // what it still sends is not heard
        // Waits until the queued messages are out, so that a Kicked or Refused sent just before
        // still arrives.
        enet_peer_disconnect_later(found->second.peer, static_cast<enet_uint32>(cause));
        peers.erase(found);
    }

    /// Tells the core of the peers that fell behind what they were sent (which may leave others behind).
    void DropBehind() {
        // Each entry is copied and popped before the call, since telling the core makes it send to
        // others, which can add entries to this list.
        while (!behind.empty()) {
            const auto [id, isChat] = behind.back();
            behind.pop_back();
            if (isChat)
                chat.OnDisconnect(id);
            else
                core.OnFellBehind(id, options.limits.peerQueueBytes, Now());
        }
    }

    void Handle(const ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const PeerId id = nextPeer++;
                event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                // The 0 leaves ENet's own limit on retries in place; only the two time bounds are
                // set.
                enet_peer_timeout(event.peer, 0, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
                engine::KeepUnreliableSendsWhole(event.peer);
                // A chat client says so by what it connects with; the chat and the rooms share the port.
                const bool isChat = event.data == engine::chat_protocol::kConnectData;
                peers.emplace(id, Link{event.peer, 0, isChat});
                if (isChat)
                    chat.OnConnect(id, Now());
                else
                    core.OnConnect(id, Now());
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const PeerId id = IdOf(event.peer);
                const std::span<const std::uint8_t> bytes(event.packet->data, event.packet->dataLength);
                // A peer that was disconnected on this side has id 0 by now, so what it still
                // sends reaches neither core.
                if (const auto found = peers.find(id); found != peers.end() && found->second.chat)
                    chat.OnReceive(id, bytes, Now());
                else if (id != 0)
                    core.OnReceive(id, bytes, event.channelID, Now());
                // ENet hands the packet over with the event, and the span given to the cores is
                // valid only up to here.
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const PeerId id = IdOf(event.peer);
                event.peer->data = nullptr;
                // A disconnect that this side began finds no entry, so the cores are not told
                // twice.
                const auto found = peers.find(id);
                if (found != peers.end()) {
                    const bool isChat = found->second.chat;
                    peers.erase(found);
                    if (isChat)
                        chat.OnDisconnect(id);
                    else
                        core.OnDisconnect(id, Now());
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        // The core has returned by now, so it can be called again for the peers that its sends cut
        // off.
        DropBehind();
    }

    void PublishCounters() {
        // Gathered before the lock is taken, so a reading thread waits only for the copy.
        const ServerCounters counters = core.Counters();
        const std::lock_guard lock(countersMutex);
        published = counters;
    }

    engine::EnetInit enet;  // shared with a room client of the same process; before the host, after it at the end
    RoomServerOptions options;
    SystemWallClock systemClock;
    const WallClock& clock;
    RoomServerCore core;
    ChatServerCore chat;
    HttpFront http;
    std::chrono::steady_clock::time_point start;
    ENetHost* host = nullptr;
    std::unordered_map<PeerId, Link> peers;
    std::vector<std::pair<PeerId, bool>> behind;  ///< and whether a chat connection
    PeerId nextPeer = 1;
    std::atomic<bool> stopping = false;
    mutable std::mutex countersMutex;
    ServerCounters published;
};

RoomServer::RoomServer(RoomServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Join waits only for the background thread; a Run on a caller's own thread must have returned
// before this.
RoomServer::~RoomServer() {
    Stop();
    Join();
}

StartResult RoomServer::Start() {
    Impl& impl = *impl_;
    const RoomServerOptions& options = impl.options;
    StartResult result;
    if (impl.host) {
        result.failure = StartResult::Failure::udp;
        result.error = "the server has started already";
        return result;
    }
    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        if (error) {
            result.failure = StartResult::Failure::dataDir;
            result.error = fmt::format("cannot make the data folder {}: {}", options.dataDir.string(), error.message());
            return result;
        }
    }

    // The web API may throw while it is set up, which is reported as a failure of the data folder;
    // no port is bound yet.
    try {
        impl.http.ServeWebApi(std::make_shared<WebApi>(
            options.webApi, options.dataDir.empty() ? std::filesystem::path() : options.dataDir / kPromoFile));
    } catch (const std::exception& error) {
        result.failure = StartResult::Failure::dataDir;
        result.error = error.what();
        return result;
    }

    if (!impl.enet.Ok()) {
        result.failure = StartResult::Failure::udp;
        result.error = "the network library could not be set up";
        return result;
    }
    ENetAddress address{};
    // A numeric address is tried first, and a lookup by name only when that fails.
    if (enet_address_set_host_ip(&address, options.bindAddress.c_str()) != 0 &&
        enet_address_set_host(&address, options.bindAddress.c_str()) != 0) {
        result.failure = StartResult::Failure::udp;
        result.error = fmt::format("cannot read the address {}", options.bindAddress);
        return result;
    }
    address.port = options.port;
    impl.host = enet_host_create(&address, options.limits.maxPeers, protocol::kChannelCount, 0, 0);
    if (!impl.host) {
        result.failure = StartResult::Failure::udp;
        result.error = fmt::format("cannot bind UDP {}:{}", options.bindAddress, options.port);
        return result;
    }
    const std::size_t maxBytes = engine::NetLimits{}.maxBytes;
    // ENet refuses larger packets before they reach the decoder, and bounds what may wait for
    // delivery at twice that size.
    impl.host->maximumPacketSize = maxBytes;
    impl.host->maximumWaitingData = 2 * maxBytes;
    ENetAddress bound{};
    // Asked back from the socket because port 0 lets the system choose one.
    enet_socket_get_address(impl.host->socket, &bound);

    const auto http = impl.http.Start(options.bindAddress, options.httpPort);
    // Gives the UDP port back, so that a failed start leaves nothing bound and can be tried again.
    if (!http) {
        enet_host_destroy(impl.host);
        impl.host = nullptr;
        result.failure = StartResult::Failure::http;
        result.error = fmt::format("cannot bind HTTP {}:{}", options.bindAddress, options.httpPort);
        return result;
    }
    ports_ = {bound.port, *http};
    result.ports = ports_;
    Log::Info("room server on udp {}:{} and http {}:{}", options.bindAddress, ports_.udp, options.bindAddress,
              ports_.http);
    return result;
}

void RoomServer::Run() {
    Impl& impl = *impl_;
    if (!impl.host) return;
    ENetEvent event;
    double nextCounters = 0;
    while (!impl.stopping.load()) {
        // Waits up to a millisecond for the first event, which also paces the ticks; the calls
        // after it do not wait.
        int result = enet_host_service(impl.host, &event, 1);
        for (int handled = 0; result > 0 && handled < kMaxEventsPerTurn; ++handled) {
            impl.Handle(event);
            result = enet_host_service(impl.host, &event, 0);
        }
        // When the bound ended the loop, one more event has already been taken from ENet; left
        // out, it would be lost along with its packet.
        if (result > 0) impl.Handle(event);
        const double now = impl.Now();
        impl.core.Tick(now);
        impl.chat.Tick(now);
        impl.DropBehind();
        enet_host_flush(impl.host);
        if (now >= nextCounters) {
            impl.PublishCounters();
            nextCounters = now + kCountersInterval;
        }
    }

    // Every peer hears why, and the disconnects go out before the host does.
    impl.core.DisconnectAll(protocol::DisconnectCause::disconnectByServerLogic, "the server stops");
    // The chat core keeps its own connections, so it says its goodbyes separately.
    impl.chat.DisconnectAll("the server stops");
    enet_host_flush(impl.host);
    const double deadline = impl.Now() + kShutdownSeconds;
    // Servicing the host is what sends the disconnects and takes in their acknowledgements.
    // Messages that still arrive are freed unread, and peers that do not answer are given up at
    // the deadline.
    while (impl.host->connectedPeers > 0 && impl.Now() < deadline) {
        if (enet_host_service(impl.host, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    // Published once more, so that the counters read after the stop show the state after the
    // disconnects.
    impl.PublishCounters();
    enet_host_destroy(impl.host);
    impl.host = nullptr;
    impl.http.Stop();
}

StartResult RoomServer::StartInBackground() {
    StartResult result = Start();
    if (result) thread_ = std::thread([this] { Run(); });
    return result;
}

// Only raises the flag; Run sees it at the start of its next turn.
void RoomServer::Stop() { impl_->stopping.store(true); }

void RoomServer::Join() {
    if (thread_.joinable()) thread_.join();
}

ServerCounters RoomServer::Counters() const {
    const std::lock_guard lock(impl_->countersMutex);
    return impl_->published;
}

}  // namespace server
