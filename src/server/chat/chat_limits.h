#pragma once

#include "engine/net/chat_protocol.h"

#include <cstddef>

namespace server {

/// The bounds of the chat, whatever its clients send. Something past a size bound is not taken (a Hello past
/// it is refused); requests past a client's rate are dropped until its budget has come back.
struct ChatLimits {
    std::size_t maxNameBytes = engine::chat_protocol::kMaxNameBytes;    ///< user ids and channel names
    std::size_t maxAppBytes = engine::chat_protocol::kMaxAppBytes;      ///< application ids and versions
    std::size_t maxTokenBytes = engine::chat_protocol::kMaxTokenBytes;  ///< device tokens
    std::size_t maxTextBytes = engine::chat_protocol::kMaxTextBytes;    ///< messages and status messages
    std::size_t maxFriends = engine::chat_protocol::kMaxFriends;        ///< names in one friend list
    std::size_t maxSubscriptions = 32;                                  ///< channels of one client at once
    std::size_t maxChannels = 20000;                                    ///< channels at once, of every application
    std::size_t historyKept = 16;                                       ///< latest messages a channel keeps
    /// A packet larger than this is no chat message: its sender is disconnected.
    std::size_t maxPacketBytes = 16 << 10;

    // Each client's budget, refilled continuously: so much a second, at most `burst` saved up.
    double requestsPerSecond = 10;
    double requestBurst = 30;
    double bytesPerSecond = 16 << 10;
    double bytesBurst = 64 << 10;
};

}  // namespace server
