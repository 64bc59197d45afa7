#pragma once

#include "engine/net/protocol.h"
#include "engine/net/room_client.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pilot {

/// Arguments that a peer with bad intent sends in place of a call's well-formed ones, made from the call's
/// sample (one value of each parameter's kind): too few and too many, each place in turn with a value of
/// another kind and with hostile values of its own kind (negative, huge and non-finite numbers; empty, very
/// long, control, broken UTF-8 and markup text; oversized and broken picture bytes; deep and long arrays),
/// and every place hostile at once. The well-formed sample itself comes first.
std::vector<engine::NetArray> HostileArguments(const engine::NetArray& sample);

/// A client of the room server that the test drives by hand: it joins a room as any player does and then
/// sends what no honest game would. Its clock is the real one, as the server's; it keeps under the server's
/// budget for a client by itself (so many messages and bytes a real second), so that what it sends is
/// taken rather than cut off.
class HostilePeer final : private engine::RoomClientListener {
public:
    HostilePeer(const std::string& address, std::string nickName = "intruder");
    ~HostilePeer() override;
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    /// Sends and receives what is due; call it often.
    void Service();
    engine::RoomClient& Client() { return *client_; }
    bool Ready() const { return client_->IsConnectedAndReady(); }
    bool InRoom() const { return client_->InRoom() && replayDone_; }
    /// Why the connection ended, once it has.
    std::optional<engine::protocol::DisconnectCause> Lost() const { return lost_; }
    int Number() const;

    /// Every object that the room announced to it, replayed ones included, by view id.
    const std::vector<engine::protocol::Instantiated>& Objects() const { return objects_; }

    /// Queues a message; Pump sends the queue as fast as the budget allows.
    void Queue(engine::protocol::Call call);
    void Queue(engine::protocol::Instantiate object);
    void Queue(engine::protocol::TransferOwnership transfer);
    void Queue(engine::protocol::Destroy destroy);
    /// Sends what the budget allows now; answers how many are still waiting.
    std::size_t Pump();
    std::size_t Sent() const { return sent_; }

    /// Messages and bytes a real second that the peer allows itself (below the server's 300 and 2 MB).
    void SetBudget(double messagesPerSecond, double bytesPerSecond);

private:
    void OnDisconnected(engine::protocol::DisconnectCause cause) override { lost_ = cause; }
    void OnReplayDone() override { replayDone_ = true; }
    void OnInstantiated(const engine::protocol::Instantiated& made) override { objects_.push_back(made); }

    using Outgoing = std::variant<engine::protocol::Call, engine::protocol::Instantiate,
                                  engine::protocol::TransferOwnership, engine::protocol::Destroy>;
    static std::size_t SizeOf(const Outgoing& message);
    bool Send(const Outgoing& message);
    double Now() const;

    std::unique_ptr<engine::RoomClient> client_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<engine::protocol::Instantiated> objects_;
    std::vector<Outgoing> queue_;
    std::size_t next_ = 0;
    std::size_t sent_ = 0;
    std::optional<engine::protocol::DisconnectCause> lost_;
    bool replayDone_ = false;
    double messagesPerSecond_ = 150;
    double bytesPerSecond_ = 512 * 1024;
    double messageTokens_ = 0;
    double byteTokens_ = 0;
    double lastRefill_ = 0;
};

}  // namespace pilot
