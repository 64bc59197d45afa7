#pragma once

#include "engine/net/enet_init.h"
#include "engine/net/protocol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// One end of a room-service connection on loopback that a test drives by hand: a server that says exactly
/// what the test tells it, or a client that speaks bytes no RoomClient would.
class RawPeer {
public:
    /// A server on 127.0.0.1 on a free port, for one client.
    static std::unique_ptr<RawPeer> Listen();
    /// A client of a server on 127.0.0.1.
    static std::unique_ptr<RawPeer> ConnectTo(std::uint16_t port);
    ~RawPeer();

    std::uint16_t Port() const;
    /// Takes what arrived, without waiting.
    void Pump();

    bool Connected() const { return connected_; }
    bool Disconnected() const { return disconnected_; }
    std::uint32_t DisconnectData() const { return disconnectData_; }
    /// Every message that arrived, in order.
    const std::vector<engine::protocol::Message>& Received() const { return received_; }
    template <class M>
    const M* Last() const {
        for (auto it = received_.rbegin(); it != received_.rend(); ++it)
            if (const M* found = std::get_if<M>(&*it)) return found;
        return nullptr;
    }

    bool Send(const engine::protocol::Message& message, std::uint8_t channel = engine::protocol::kReliableChannel);
    bool SendBytes(const engine::NetBytes& bytes, std::uint8_t channel = engine::protocol::kReliableChannel);
    /// Ends the connection as ENet does, with a number for the other side.
    void Disconnect(std::uint32_t data);
    /// Stops answering at once: the other side hears nothing more, not even a goodbye.
    void Silence();

private:
    RawPeer();
    struct Impl;
    engine::EnetInit enet_;
    std::unique_ptr<Impl> impl_;
    bool connected_ = false;
    bool disconnected_ = false;
    std::uint32_t disconnectData_ = 0;
    std::vector<engine::protocol::Message> received_;
};

}  // namespace testing_support
