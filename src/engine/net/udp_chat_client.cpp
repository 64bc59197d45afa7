/*
 * Runs one chat connection over ENet, driven entirely by calls to Service. Connect opens a host
 * and peer, Pump answers the transport's connect event with a hello, and the client counts as
 * connected only once a welcome has been read. Incoming messages and state changes become queued
 * reports, which Dispatch hands to the listener after the network work of that Service call.
 * Ending a connection moves its host and peer to a list of closing links, so a new Connect may
 * begin while the old link still sends its tail.
 */
#include "engine/net/udp_chat_client.h"

#include "engine/net/chat_protocol.h"
#include "engine/net/enet_init.h"
#include "engine/services/log.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <limits>
#include <random>

namespace engine {

namespace {

namespace chat = chat_protocol;

/// How long an ended connection keeps sending what was queued before it, its disconnect included.
constexpr double kCloseSeconds = 1;
/// The largest packet that a sound server sends: a channel's kept messages at their largest, with room to spare.
constexpr std::size_t kMaxPacketBytes = 1 << 20;

// A monotonic clock for the closing deadlines, which the destructor also needs although it is
// given no time.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The limit counts bytes, so a name with multibyte characters reaches it in fewer characters.
bool IsName(const std::string& name) { return !name.empty() && name.size() <= chat::kMaxNameBytes; }

// An empty list passes, so callers that need at least one name check for that themselves.
bool AllNames(const std::vector<std::string>& names) { return std::all_of(names.begin(), names.end(), IsName); }

class UdpChatClient final : public ChatClient {
public:
    explicit UdpChatClient(ChatClientListener& listener) : listener_(listener), ownToken_(MakeChatDeviceToken()) {}

    ~UdpChatClient() override {
        *alive_ = false;
        // The report this may queue is never delivered, since nothing dispatches after it; the
        // call matters for moving a live link into closing_.
        Drop();
        // What was queued before the end still goes out, the disconnect last, so that the server tells the
        // user's watchers at once: wait for the server to confirm, or for the deadline.
        for (const Closing& entry : closing_) FinishClosingLink(entry.host, entry.peer, entry.deadline);
    }

    // Returns false only when a connection is already under way or up. Other failures return true
    // and reach the listener as OnDisconnected at the next Service, the same way as a connection
    // that fails later.
    bool Connect(const ChatConnectSettings& settings) override {
        if (state_ != State::disconnected) return false;
        settings_ = settings;
        if (settings_.deviceToken.empty()) settings_.deviceToken = ownToken_;
        connectStart_.reset();
        // Set before the checks, because Drop queues its report only when the state is not
        // disconnected.
        state_ = State::connecting;
        const auto fail = [&](const std::string& why) {
            Log::Warning("chat client: {}", why);
            Drop();
            return true;
        };
        if (!enet_.Ok()) return fail("the network library could not be set up");
        if (!IsName(settings_.userId) || settings_.appId.size() > chat::kMaxAppBytes ||
            settings_.appVersion.size() > chat::kMaxAppBytes || settings_.deviceToken.size() > chat::kMaxTokenBytes)
            return fail("a user id, application or device token that the chat does not take");
        // The host is tried as a numeric address first, then by name lookup, which can block the
        // calling thread.
        ENetAddress address{};
        if (settings_.server.host.empty() || settings_.server.port == 0 ||
            (enet_address_set_host_ip(&address, settings_.server.host.c_str()) != 0 &&
             enet_address_set_host(&address, settings_.server.host.c_str()) != 0))
            return fail("no chat server at " + settings_.server.ToString());
        address.port = settings_.server.port;
        // No address to bind to, a single peer and no bandwidth limits: a host for one outgoing
        // connection.
        host_ = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
        if (!host_) return fail("no socket for a connection");
        host_->maximumPacketSize = kMaxPacketBytes;
        host_->maximumWaitingData = 2 * kMaxPacketBytes;
        peer_ = enet_host_connect(host_, &address, protocol::kChannelCount, chat::kConnectData);
        if (!peer_) return fail("could not start a connection to " + settings_.server.ToString());
        // Sends the connect request now instead of at the next Service.
        enet_host_flush(host_);
        return true;
    }

    void Disconnect() override {
        if (state_ == State::disconnected) return;
        Drop();
    }

    void Service(double now) override {
        ServiceClosing();
        // The wait is measured on the caller's clock, so it starts with the first Service after
        // Connect. With a timeout of 10 and a first call at 100, the attempt is dropped at 110 if
        // no welcome has come.
        if (host_ && !connectStart_) connectStart_ = now;
        Pump();
        if (state_ == State::connecting && host_ && now - *connectStart_ >= settings_.timeoutSeconds) {
            Log::Warning("chat client: no answer from {} in {} s", settings_.server.ToString(),
                         settings_.timeoutSeconds);
            Drop();
        }
        if (!Dispatch()) return;  // a report ended this client
        // Sends in this same call what the listener queued while handling its reports.
        if (host_) enet_host_flush(host_);
    }

    bool IsConnected() const override { return state_ == State::connected; }

    bool SetOnlineStatus(int status, const std::string& message) override {
        if (message.size() > chat::kMaxTextBytes) return false;
        return Send(chat::SetStatus{status, message});
    }

    bool Subscribe(const std::vector<std::string>& channels, int messagesFromHistory) override {
        if (channels.empty() || channels.size() > chat::kMaxChannelsAtOnce || !AllNames(channels)) return false;
        return Send(chat::Subscribe{channels, messagesFromHistory});
    }

    bool Unsubscribe(const std::vector<std::string>& channels) override {
        if (channels.empty() || channels.size() > chat::kMaxChannelsAtOnce || !AllNames(channels)) return false;
        return Send(chat::Unsubscribe{channels});
    }

    bool PublishMessage(const std::string& channel, const std::string& message) override {
        if (!IsName(channel) || message.size() > chat::kMaxTextBytes) return false;
        return Send(chat::Publish{channel, message});
    }

    bool SendPrivateMessage(const std::string& target, const std::string& message) override {
        if (!IsName(target) || message.size() > chat::kMaxTextBytes) return false;
        return Send(chat::SendPrivate{target, message});
    }

    bool SetFriends(const std::vector<std::string>& names) override {
        chat::SetFriends friends;
        // The limit applies after the empty names are left out: "a", "", "b" counts as two. A list
        // that ends up empty is still sent.
        for (const std::string& name : names)  // a free friend slot is an empty name
            if (!name.empty()) friends.names.push_back(name);
        if (friends.names.size() > chat::kMaxFriends || !AllNames(friends.names)) return false;
        return Send(friends);
    }

private:
    // The connecting state covers both the transport's handshake and the wait for the welcome
    // after it.
    enum class State { disconnected, connecting, connected };
    using Report = std::function<void(ChatClientListener&)>;
    struct Closing {
        ENetHost* host = nullptr;
        ENetPeer* peer = nullptr;
        double deadline = 0;
    };

    // Refuses everything until the welcome, which is why Pump sends the hello directly. True means
    // that the packet was queued, not that it arrived.
    bool Send(const chat::Message& message) {
        if (state_ != State::connected || !peer_) return false;
        const NetBytes bytes = chat::Encode(message);
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (!packet) return false;
        if (enet_peer_send(peer_, chat::kChannel, packet) != 0) {
            // ENet takes over the packet only when the send succeeds; on failure it is still ours
            // to free.
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    /// Ends the link, letting what was queued go out with the disconnect, and reports the end once.
    void Drop() {
        // A live link keeps its host until the disconnect has gone out; without a live peer there
        // is nothing to wait for and the host is destroyed at once.
        if (peer_ && peer_->state != ENET_PEER_STATE_DISCONNECTED) {
            enet_peer_disconnect_later(peer_, 0);
            enet_host_flush(host_);
            closing_.push_back({host_, peer_, SteadySeconds() + kCloseSeconds});
        } else if (host_) {
            enet_host_destroy(host_);
        }
        host_ = nullptr;
        peer_ = nullptr;
        // Makes a repeated call harmless: the link is already released and no second report is
        // queued.
        if (state_ == State::disconnected) return;
        state_ = State::disconnected;
        reports_.emplace_back([](ChatClientListener& listener) { listener.OnDisconnected(); });
    }

    void ServiceClosing() {
        const double now = SteadySeconds();
        std::erase_if(closing_,
                      [&](Closing& entry) { return ServiceClosingLink(entry.host, entry.peer, entry.deadline, now); });
    }

    void Pump() {
        ENetEvent event;
        // A timeout of zero takes only what is already there. host_ is tested again each round
        // because handling an event may drop the connection.
        while (host_ && enet_host_service(host_, &event, 0) > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    // The clamp keeps the value between 500 and 600000 ms; 10 seconds gives 10000.
                    // Minimum and maximum are equal, so an unanswered reliable packet ends the
                    // link after that time whatever the number of resends.
                    const auto ms = static_cast<enet_uint32>(std::clamp(settings_.timeoutSeconds, 0.5, 600.0) * 1000);
                    enet_peer_timeout(event.peer, 0, ms, ms);
                    const chat::Hello hello{chat::kVersion, settings_.appId, settings_.appVersion, settings_.userId,
                                            settings_.deviceToken};
                    const NetBytes bytes = chat::Encode(hello);
                    enet_peer_send(peer_, chat::kChannel,
                                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT:
                    Log::Warning("chat client: the connection to {} ended", settings_.server.ToString());
                    // Clearing the peer first makes Drop destroy the host rather than queue a
                    // disconnect to a peer that has gone.
                    peer_ = nullptr;
                    Drop();
                    break;
                case ENET_EVENT_TYPE_RECEIVE: {
                    std::string fault;
                    if (event.packet->dataLength > kMaxPacketBytes)
                        fault = fmt::format("a packet of {} bytes", event.packet->dataLength);
                    else
                        fault = Read({event.packet->data, event.packet->dataLength});
                    // Read looks at the packet's bytes in place, so the packet is freed only after
                    // it returns.
                    enet_packet_destroy(event.packet);
                    if (!fault.empty()) {
                        Log::Warning("chat client: the server sent {}", fault);
                        Drop();
                    }
                    break;
                }
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
    }

    /// Takes one message from the server; answers what is wrong with it, if anything.
    std::string Read(std::span<const std::uint8_t> bytes) {
        chat::Decoded decoded = chat::Decode(bytes);
        if (!decoded.message) return "a message that does not read: " + decoded.fault;
        chat::Message& message = *decoded.message;
        if (!chat::IsServerKind(message)) return fmt::format("{}, which only clients send", chat::KindName(message));
        if (const auto* refused = std::get_if<chat::Refused>(&message)) {
            std::string reason = refused->reason.substr(0, 200);
            // Control characters would break up the log line. The cast matters where char is
            // signed: byte 0xC3 would compare as -61 and be replaced, while as 195 it stays.
            std::replace_if(
                reason.begin(), reason.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
            Log::Warning("chat client: the server ended the connection: {}", reason);
            Drop();
            return {};
        }
        const bool welcome = std::holds_alternative<chat::Welcome>(message);
        // The two are equal in exactly the wrong cases: a welcome when already connected, or
        // anything else before it. A refusal was handled above, so it is accepted in either state.
        if (welcome == (state_ == State::connected))
            return welcome ? "a second welcome" : fmt::format("{} before the welcome", chat::KindName(message));
        if (welcome) {
            state_ = State::connected;
            reports_.emplace_back([](ChatClientListener& listener) { listener.OnConnected(); });
            return {};
        }
        // The listener gets two parallel lists, so their lengths must agree.
        if (auto* batch = std::get_if<chat::Messages>(&message);
            batch && batch->senders.size() != batch->messages.size())
            return "messages whose senders do not match them";
        // Keeps the later cast to int from changing the value; 2147483648, for example, is refused
        // where int has 32 bits.
        if (const auto* status = std::get_if<chat::StatusUpdate>(&message);
            status &&
            (status->status < std::numeric_limits<int>::min() || status->status > std::numeric_limits<int>::max()))
            return "a status out of range";
        // The report owns the message, since the packet and the decoded result are gone by the
        // time it runs.
        reports_.emplace_back([message = std::move(message)](ChatClientListener& listener) mutable {
            std::visit(
                [&](auto& body) {
                    using T = std::decay_t<decltype(body)>;
                    if constexpr (std::is_same_v<T, chat::Subscribed>) {
                        listener.OnSubscribed(body.channels);
                    } else if constexpr (std::is_same_v<T, chat::Unsubscribed>) {
                        listener.OnUnsubscribed(body.channels);
                    } else if constexpr (std::is_same_v<T, chat::Messages>) {
                        listener.OnGetMessages(body.channel, body.senders, body.messages);
                    } else if constexpr (std::is_same_v<T, chat::PrivateMessage>) {
                        listener.OnPrivateMessage(body.sender, body.target, body.message);
                    } else if constexpr (std::is_same_v<T, chat::UserSubscribed>) {
                        listener.OnUserSubscribed(body.channel, body.user);
                    } else if constexpr (std::is_same_v<T, chat::UserUnsubscribed>) {
                        listener.OnUserUnsubscribed(body.channel, body.user);
                    } else if constexpr (std::is_same_v<T, chat::StatusUpdate>) {
                        listener.OnStatusUpdate(body.user, static_cast<int>(body.status), body.hasMessage,
                                                body.message);
                    }
                },
                message);
        });
        return {};
    }

    /// Reports what happened; false when a listener ended this client on the way (it is gone then).
    bool Dispatch() {
        // The local copy keeps the flag readable after the listener has destroyed this client. The
        // report is likewise moved out and popped before it runs, so it stays valid and nothing
        // here touches a member after false is seen. Reports added meanwhile are delivered in the
        // same loop.
        const std::shared_ptr<bool> alive = alive_;
        while (!reports_.empty()) {
            Report report = std::move(reports_.front());
            reports_.pop_front();
            report(listener_);
            if (!*alive) return false;
        }
        return true;
    }

    ChatClientListener& listener_;
    EnetInit enet_;  // before the hosts, after them at the end
    std::string ownToken_;
    ChatConnectSettings settings_;
    State state_ = State::disconnected;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    std::optional<double> connectStart_;
    std::vector<Closing> closing_;
    std::deque<Report> reports_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

// The client keeps a reference to the listener, which must outlive it.
std::unique_ptr<ChatClient> MakeUdpChatClient(ChatClientListener& listener) {
    return std::make_unique<UdpChatClient>(listener);
}

// Two 64-bit draws, each padded to 16 hex digits, so the token always has 32 characters; a draw of
// 255 prints as 00000000000000ff.
std::string MakeChatDeviceToken() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> draw;
    return fmt::format("{:016x}{:016x}", draw(device), draw(device));
}

}  // namespace engine
