#pragma once

#include "engine/net/protocol.h"
#include "server/chat/chat_limits.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace server {

/// The bounds that keep one server's memory and work in check whatever its clients send. A client that
/// goes past its own budget, or makes its room keep more than the room may, is disconnected.
struct ServerLimits {
    std::size_t maxPeers = 4000;          ///< connections at once
    std::size_t maxRooms = 10000;         ///< rooms at once, of every game version
    std::size_t maxPlayerRecords = 1000;  ///< players listed in one room, inactive ones included
    /// The highest player number of a room (numbers are never reused): clients take no player whose block of
    /// view ids goes past 32 bits.
    std::int64_t maxPlayerNumber = std::numeric_limits<std::int32_t>::max() / engine::protocol::kViewBlock;
    std::size_t maxNameBytes = 256;  ///< room names, user ids, nick names and game versions

    double helloTimeoutSeconds = 5;  ///< a connection must say who it is within this
    /// What may wait to go out to one client: room for a late joiner's whole replay and then some. A client
    /// that does not take what it is sent fast enough is disconnected (operation limit).
    std::size_t peerQueueBytes = 32 << 20;

    // Each client's budget, refilled continuously: so much a second, at most `burst` saved up.
    double reliablePerSecond = 300;
    double reliableBurst = 600;
    double reliableBytesPerSecond = 2 << 20;
    double reliableBytesBurst = 4 << 20;
    double streamsPerSecond = 200;
    double streamBurst = 400;
    double streamBytesPerSecond = 1 << 20;
    double streamBytesBurst = 2 << 20;

    /// How long a change of who drives views (a new master or owner, a player who came or went) may still be
    /// taken back for a call whose sender had not heard of it when making it (a call held for its network tick,
    /// then on its way), and how many such changes a room keeps for it.
    double controlGraceSeconds = 2;
    std::size_t controlChangesKept = 256;

    // What rooms keep: their objects, buffered calls, kept owners, properties and players.
    std::size_t roomCacheEntries = 20000;
    std::size_t roomCacheBytes = 16 << 20;
    std::size_t totalCacheBytes = 256 << 20;

    /// The chat, which shares the port (and the bound on connections at once).
    ChatLimits chat;
};

}  // namespace server
