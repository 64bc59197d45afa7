#pragma once

#include "engine/net/net_value.h"
#include "engine/net/protocol.h"

#include <cstdint>
#include <span>

namespace server {

/// A connection as the server's transport numbers it: never reused while the server runs.
using PeerId = std::uint64_t;

/// Where the room rules send what they have to say: one encoded message goes to any number of peers at
/// once, so that a relayed message is encoded a single time.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void Send(std::span<const PeerId> peers, const engine::NetBytes& message, std::uint8_t channel) = 0;
    /// Ends a connection once what was sent to it has gone out; the cause travels with the disconnect.
    virtual void Disconnect(PeerId peer, engine::protocol::DisconnectCause cause) = 0;
};

}  // namespace server
