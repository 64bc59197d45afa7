#pragma once

#include "engine/net/net_value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

/// The messages that the chat client and the chat server exchange. The chat shares the room server's UDP port:
/// a connection says that it is a chat connection by the data it connects with (kConnectData), and from then on
/// speaks only these messages. Every message is its kind as a number followed by its fields in declaration
/// order: numbers and flags as NetWriter integers, texts as NetWriter texts, lists of texts counted.
namespace engine::chat_protocol {

/// Raised whenever a message changes shape. A peer that says another number in its Hello is refused.
inline constexpr std::int64_t kVersion = 1;
/// What a chat connection connects with, where a room connection gives 0.
inline constexpr std::uint32_t kConnectData = 0x43686174;
inline constexpr std::uint8_t kChannel = 0;

// The bounds that a server holds its clients to by default; a sound client sends nothing beyond them.
inline constexpr std::size_t kMaxNameBytes = 128;      ///< a user id, a channel name
inline constexpr std::size_t kMaxAppBytes = 64;        ///< the application id and its version
inline constexpr std::size_t kMaxTokenBytes = 128;     ///< a device token
inline constexpr std::size_t kMaxTextBytes = 2048;     ///< a message, a private message, a status message
inline constexpr std::size_t kMaxFriends = 64;         ///< names in one friend list
inline constexpr std::size_t kMaxChannelsAtOnce = 16;  ///< channels named in one request

// ---- client to server ------------------------------------------------------------------------------------

/// The first message of a connection. The version comes first so that any later layout can still be read.
struct Hello {
    std::int64_t protocolVersion = kVersion;
    std::string appId;
    std::string appVersion;
    std::string userId;
    /// Which device this is: a name that is live may be taken again only by a connection of the same device.
    std::string deviceToken;
    template <class V>
    void Visit(V& v) {
        v(protocolVersion), v(appId), v(appVersion), v(userId), v(deviceToken);
    }
};

struct Subscribe {
    std::vector<std::string> channels;
    std::int64_t messagesFromHistory = 0;  ///< of each channel; below 0: all that the channel keeps
    template <class V>
    void Visit(V& v) {
        v(channels), v(messagesFromHistory);
    }
};

struct Unsubscribe {
    std::vector<std::string> channels;
    template <class V>
    void Visit(V& v) {
        v(channels);
    }
};

struct Publish {
    std::string channel;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v(channel), v(message);
    }
};

struct SendPrivate {
    std::string target;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v(target), v(message);
    }
};

struct SetStatus {
    std::int64_t status = 0;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v(status), v(message);
    }
};

struct SetFriends {
    std::vector<std::string> names;
    template <class V>
    void Visit(V& v) {
        v(names);
    }
};

// ---- server to client ------------------------------------------------------------------------------------

struct Welcome {
    std::string userId;
    template <class V>
    void Visit(V& v) {
        v(userId);
    }
};

/// Sent just before the server ends a connection, with a sentence for the log.
struct Refused {
    std::int64_t serverVersion = kVersion;
    std::string reason;
    template <class V>
    void Visit(V& v) {
        v(serverVersion), v(reason);
    }
};

struct Subscribed {
    std::vector<std::string> channels;
    template <class V>
    void Visit(V& v) {
        v(channels);
    }
};

struct Unsubscribed {
    std::vector<std::string> channels;
    template <class V>
    void Visit(V& v) {
        v(channels);
    }
};

/// Messages of one channel, in the order sent; each sender as the server knows it.
struct Messages {
    std::string channel;
    std::vector<std::string> senders;
    std::vector<std::string> messages;
    template <class V>
    void Visit(V& v) {
        v(channel), v(senders), v(messages);
    }
};

/// A private message to this user, or the copy of one that this user sent to `target`.
struct PrivateMessage {
    std::string sender;
    std::string target;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v(sender), v(target), v(message);
    }
};

struct UserSubscribed {
    std::string channel;
    std::string user;
    template <class V>
    void Visit(V& v) {
        v(channel), v(user);
    }
};

struct UserUnsubscribed {
    std::string channel;
    std::string user;
    template <class V>
    void Visit(V& v) {
        v(channel), v(user);
    }
};

/// A watched user's status; without a message when the user went away.
struct StatusUpdate {
    std::string user;
    std::int64_t status = 0;
    bool hasMessage = false;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v(user), v(status), v(hasMessage), v(message);
    }
};

using Message =
    std::variant<Hello, Subscribe, Unsubscribe, Publish, SendPrivate, SetStatus, SetFriends, Welcome, Refused,
                 Subscribed, Unsubscribed, Messages, PrivateMessage, UserSubscribed, UserUnsubscribed, StatusUpdate>;

/// The status that a user who went away has.
inline constexpr std::int64_t kOffline = 0;

/// Whether only a server sends messages of this kind.
bool IsServerKind(const Message& message);
std::string_view KindName(const Message& message);

NetBytes Encode(const Message& message);

/// A message read from outside, or why not; nothing of a faulty message is used.
struct Decoded {
    std::optional<Message> message;
    std::string fault;
};
Decoded Decode(std::span<const std::uint8_t> bytes);

/// The protocol version in a Hello, read without the rest of it, so that a peer of another version gets a
/// clear refusal rather than a decoding fault.
std::optional<std::int64_t> PeekHelloVersion(std::span<const std::uint8_t> bytes);

}  // namespace engine::chat_protocol
