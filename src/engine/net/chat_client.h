#pragma once

#include "engine/net/room_client.h"

#include <string>
#include <vector>

namespace engine {

/// Where and as whom a chat client connects.
struct ChatConnectSettings {
    ServerAddress server;
    /// The game's chat application: only clients of one application and version talk to each other. The
    /// engine's chat service takes it from the room service's settings.
    std::string appId = "greyfen";
    std::string appVersion = "104";
    /// The user's chat name. One device holds a name while it is connected; another device that asks for it
    /// is refused, the same client reconnecting is not.
    std::string userId;
    /// Which device connects: a connection with the token of the one that holds a live name takes it over. Empty:
    /// the client's own token, made once for its life. The engine's chat service gives the same token to every
    /// client of the process.
    std::string deviceToken;
    double timeoutSeconds = 10;  ///< silence from the server after which the connection counts as lost
};

/// What the chat service reports, in the order in which it happened, from inside ChatClient::Service().
class ChatClientListener {
public:
    virtual ~ChatClientListener() = default;
    virtual void OnConnected() {}
    /// The connection ended: lost, refused, or ended by this client.
    virtual void OnDisconnected() {}
    /// Messages of a subscribed channel, in the order sent; a client's own messages come back to it too.
    virtual void OnGetMessages(const std::string& /*channel*/, const std::vector<std::string>& /*senders*/,
                               const std::vector<std::string>& /*messages*/) {}
    /// A private message to this user, or the service's copy of one that this user sent (then `sender` is
    /// this user and `target` the addressee).
    virtual void OnPrivateMessage(const std::string& /*sender*/, const std::string& /*target*/,
                                  const std::string& /*message*/) {}
    virtual void OnSubscribed(const std::vector<std::string>& /*channels*/) {}
    virtual void OnUnsubscribed(const std::vector<std::string>& /*channels*/) {}
    virtual void OnUserSubscribed(const std::string& /*channel*/, const std::string& /*user*/) {}
    virtual void OnUserUnsubscribed(const std::string& /*channel*/, const std::string& /*user*/) {}
    /// A watched user's status changed. `hasMessage` is false when the user went away without one (dropped
    /// or disconnected); then `message` is empty.
    virtual void OnStatusUpdate(const std::string& /*user*/, int /*status*/, bool /*hasMessage*/,
                                const std::string& /*message*/) {}
};

/// One connection to the chat service: user ids, channels made on demand, private messages, a one-way friend
/// list (whose statuses this client then receives) and the own status with a message. Nothing happens between
/// calls to Service(): it sends, receives and reports there, on the caller's thread. Every operation answers
/// false, and does nothing, while the client is not connected.
class ChatClient {
public:
    virtual ~ChatClient() = default;

    /// Starts a connection; the result comes as OnConnected or OnDisconnected. False when a connection exists
    /// or is being made.
    virtual bool Connect(const ChatConnectSettings& settings) = 0;
    /// Ends the connection; OnDisconnected follows from the next Service().
    virtual void Disconnect() = 0;
    /// Sends, receives and reports. `now` is the caller's clock in seconds.
    virtual void Service(double now) = 0;
    virtual bool IsConnected() const = 0;

    /// The own status, pushed to every user who has this one in a friend list.
    virtual bool SetOnlineStatus(int status, const std::string& message) = 0;
    /// `messagesFromHistory`: how many earlier messages of each channel to receive on subscribing (0: none).
    virtual bool Subscribe(const std::vector<std::string>& channels, int messagesFromHistory = 0) = 0;
    virtual bool Unsubscribe(const std::vector<std::string>& channels) = 0;
    virtual bool PublishMessage(const std::string& channel, const std::string& message) = 0;
    virtual bool SendPrivateMessage(const std::string& target, const std::string& message) = 0;
    /// Replaces the friend list: from now on the statuses of exactly these users arrive.
    virtual bool SetFriends(const std::vector<std::string>& names) = 0;
};

}  // namespace engine
