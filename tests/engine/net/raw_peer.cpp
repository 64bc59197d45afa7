/*
 * Wraps one ENet host with room for a single peer, so that a test can play either side of a
 * connection by hand. Listen and ConnectTo build the object alike and differ in whether the host
 * is bound to an address or dials one. Nothing runs in the background: arrivals, connects and
 * disconnects are noted only while Pump services the host, so a test has to keep calling it.
 * Sending needs the peer pointer, which a listening end gets from the connect event and which a
 * disconnect or Silence clears.
 */
#include "engine/net/raw_peer.h"

#include <enet/enet.h>

#include <stdexcept>

namespace testing_support {

struct RawPeer::Impl {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
};

RawPeer::RawPeer() : impl_(std::make_unique<Impl>()) {}

RawPeer::~RawPeer() {
    // The host owns its peers, so they go with it. After Silence the pointer is null and nothing
    // is left to destroy.
    if (impl_->host) enet_host_destroy(impl_->host);
}

std::unique_ptr<RawPeer> RawPeer::Listen() {
    std::unique_ptr<RawPeer> peer(new RawPeer());
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system choose; ENet writes the chosen port back into the host's address,
    // where Port() reads it.
    address.port = 0;
    peer->impl_->host = enet_host_create(&address, 1, engine::protocol::kChannelCount, 0, 0);
    if (!peer->impl_->host) throw std::runtime_error("no loopback socket");
    return peer;
}

std::unique_ptr<RawPeer> RawPeer::ConnectTo(std::uint16_t port) {
    std::unique_ptr<RawPeer> peer(new RawPeer());
    peer->impl_->host = enet_host_create(nullptr, 1, engine::protocol::kChannelCount, 0, 0);
    if (!peer->impl_->host) throw std::runtime_error("no loopback socket");
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    // This only starts the handshake. Connected() turns true once a later Pump sees the connect
    // event.
    peer->impl_->peer = enet_host_connect(peer->impl_->host, &address, engine::protocol::kChannelCount, 0);
    return peer;
}

std::uint16_t RawPeer::Port() const { return impl_->host ? impl_->host->address.port : 0; }

void RawPeer::Pump() {
    if (!impl_->host) return;
    ENetEvent event;
    while (impl_->host && enet_host_service(impl_->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                impl_->peer = event.peer;
                connected_ = true;
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                disconnected_ = true;
                disconnectData_ = event.data;
                impl_->peer = nullptr;
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                auto decoded = engine::protocol::Decode({event.packet->data, event.packet->dataLength});
                // Bytes that do not decode are dropped silently, so Received() holds well-formed
                // messages only.
                if (decoded.message) received_.push_back(std::move(*decoded.message));
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

bool RawPeer::Send(const engine::protocol::Message& message, std::uint8_t channel) {
    return SendBytes(engine::protocol::Encode(message), channel);
}

bool RawPeer::SendBytes(const engine::NetBytes& bytes, std::uint8_t channel) {
    if (!impl_->peer) return false;
    ENetPacket* packet = enet_packet_create(
        bytes.data(), bytes.size(), channel == engine::protocol::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(impl_->peer, channel, packet) != 0) {
        // ENet takes over a packet only when the send succeeds; a refused one is still ours to
        // free.
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(impl_->host);
    return true;
}

void RawPeer::Disconnect(std::uint32_t data) {
    if (impl_->peer) enet_peer_disconnect(impl_->peer, data);
    enet_host_flush(impl_->host);
}

void RawPeer::Silence() {
    if (impl_->host) enet_host_destroy(impl_->host);
    // With both pointers null, a later Pump returns early and SendBytes answers false.
    impl_->host = nullptr;
    impl_->peer = nullptr;
}

}  // namespace testing_support
