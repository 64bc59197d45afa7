#pragma once

#include "engine/net/protocol.h"
#include "engine/services/log.h"
#include "server/room_server_core.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace server_testing {

namespace protocol = engine::protocol;

/// Keeps what the core sends, decoded again, for each peer; and whom it disconnected, with which cause.
class RecordingOutbox final : public server::Outbox {
public:
    struct Sent {
        protocol::Message message;
        std::uint8_t channel = 0;
    };

    void Send(std::span<const server::PeerId> peers, const engine::NetBytes& bytes, std::uint8_t channel) override {
        auto decoded = protocol::Decode(bytes);
        EXPECT_TRUE(decoded.message) << "the server sent a message it cannot read back: " << decoded.fault;
        if (!decoded.message) return;
        for (const server::PeerId peer : peers) sent[peer].push_back({*decoded.message, channel});
    }
    void Disconnect(server::PeerId peer, protocol::DisconnectCause cause) override { disconnected[peer] = cause; }

    std::map<server::PeerId, std::vector<Sent>> sent;
    std::map<server::PeerId, protocol::DisconnectCause> disconnected;
};

/// A core on a clock of the test's own, with clients that connect and say hello in one step, and the log
/// lines it wrote.
class CoreTest : public ::testing::Test {
public:
    CoreTest() : CoreTest(server::ServerLimits{}) {}
    explicit CoreTest(server::ServerLimits limits) : core_(outbox_, limits, 7) {
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::info) lines_.emplace_back(line);
        });
    }
    ~CoreTest() override { engine::Log::RemoveListener(listener_); }

    server::PeerId Open() {
        const server::PeerId peer = nextPeer_++;
        core_.OnConnect(peer, now_);
        return peer;
    }
    /// A welcomed client; what it was sent so far is cleared.
    server::PeerId Connect(const std::string& nick, const std::string& userId = "",
                           const std::string& gameVersion = "104") {
        const server::PeerId peer = Open();
        Send(peer, protocol::Hello{protocol::kVersion, gameVersion, userId.empty() ? "id-" + nick : userId, nick});
        Take(peer);
        return peer;
    }
    void Send(server::PeerId peer, const protocol::Message& message,
              std::uint8_t channel = protocol::kReliableChannel) {
        const engine::NetBytes bytes = protocol::Encode(message);
        core_.OnReceive(peer, bytes, channel, now_);
    }
    void Advance(double seconds) {
        now_ += seconds;
        core_.Tick(now_);
    }

    /// Everything the peer was sent since the last take.
    std::vector<protocol::Message> Take(server::PeerId peer) {
        std::vector<protocol::Message> messages;
        for (auto& sent : outbox_.sent[peer]) messages.push_back(std::move(sent.message));
        outbox_.sent[peer].clear();
        return messages;
    }
    /// The names of the kinds of what the peer was sent since the last take, in order.
    std::vector<std::string> Kinds(server::PeerId peer) {
        std::vector<std::string> kinds;
        for (const auto& message : Take(peer)) kinds.emplace_back(protocol::KindName(protocol::KindOf(message)));
        return kinds;
    }
    /// The messages of one kind among what the peer was sent since the last take.
    template <class T>
    std::vector<T> Of(server::PeerId peer) {
        std::vector<T> found;
        for (auto& message : Take(peer))
            if (auto* body = std::get_if<T>(&message)) found.push_back(std::move(*body));
        return found;
    }

    /// Creates a room; the creator's messages are cleared.
    server::PeerId Create(const std::string& room, const std::string& nick, protocol::RoomOptions options = {}) {
        const server::PeerId peer = Connect(nick);
        Send(peer, protocol::CreateRoom{room, std::move(options), {}});
        EXPECT_EQ(Of<protocol::Joined>(peer).size(), 1u) << nick << " did not create " << room;
        return peer;
    }
    /// Joins a room; what everyone was sent is cleared.
    server::PeerId Join(const std::string& room, const std::string& nick, const std::string& userId = "") {
        const server::PeerId peer = Connect(nick, userId);
        Send(peer, protocol::JoinRoom{room, false, {}});
        EXPECT_EQ(Of<protocol::Joined>(peer).size(), 1u) << nick << " did not join " << room;
        ClearAll();
        return peer;
    }
    void ClearAll() {
        for (auto& [peer, sent] : outbox_.sent) sent.clear();
    }
    /// The code of the one OperationFailed the peer was sent, or 0.
    std::int16_t FailureCode(server::PeerId peer) {
        const auto failures = Of<protocol::OperationFailed>(peer);
        return failures.size() == 1 ? failures[0].code : 0;
    }
    bool Disconnected(server::PeerId peer, protocol::DisconnectCause cause) {
        const auto found = outbox_.disconnected.find(peer);
        return found != outbox_.disconnected.end() && found->second == cause;
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    RecordingOutbox outbox_;
    server::RoomServerCore core_;
    double now_ = 100;
    std::vector<std::string> lines_;

private:
    server::PeerId nextPeer_ = 1;
    int listener_ = 0;
};

}  // namespace server_testing
