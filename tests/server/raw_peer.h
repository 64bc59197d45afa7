#pragma once

#include "engine/net/enet_init.h"
#include "engine/net/protocol.h"

#include <enet/enet.h>

#include <chrono>
#include <optional>

namespace server_testing {

namespace protocol = engine::protocol;

/// A bare ENet peer that speaks the wire by hand, to see the server as any client would.
class RawPeer {
public:
    /// `connectData`: what the connection says it is (0 a room connection).
    explicit RawPeer(std::uint16_t port, enet_uint32 connectData = 0) {
        host_ = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, protocol::kChannelCount, connectData);
    }
    ~RawPeer() {
        if (peer_) enet_peer_reset(peer_);
        enet_host_destroy(host_);
    }

    bool WaitConnected(std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
        ENetEvent event;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline)
            if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) return true;
        return false;
    }

    void Send(const protocol::Message& message) { SendBytes(protocol::Encode(message)); }

    void SendBytes(const engine::NetBytes& bytes) {
        enet_peer_send(peer_, protocol::kReliableChannel,
                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_);
    }

    /// The next message, or nothing after a while.
    std::optional<protocol::Message> Receive() {
        const auto bytes = ReceiveBytes();
        if (!bytes) return std::nullopt;
        return protocol::Decode(*bytes).message;
    }

    /// The next packet as it came, or nothing after a while.
    std::optional<engine::NetBytes> ReceiveBytes() {
        ENetEvent event;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            if (enet_host_service(host_, &event, 10) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                peer_ = nullptr;
                disconnectData_ = event.data;
                return std::nullopt;
            }
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            engine::NetBytes bytes(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            return bytes;
        }
        return std::nullopt;
    }

    /// Keeps the connection going for a while, so that what was sent goes out; what arrives is dropped.
    void Pump(std::chrono::milliseconds duration) {
        ENetEvent event;
        const auto deadline = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < deadline)
            if (enet_host_service(host_, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
    }

    /// What the server's disconnect carried (its cause), once Receive has met it.
    std::optional<enet_uint32> DisconnectData() const { return disconnectData_; }

private:
    engine::EnetInit enet_;  // before the host, after it at the end
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    std::optional<enet_uint32> disconnectData_;
};

}  // namespace server_testing
