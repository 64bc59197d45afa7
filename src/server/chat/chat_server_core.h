#pragma once

#include "engine/net/chat_protocol.h"
#include "server/chat/chat_limits.h"
#include "server/outbox.h"
#include "server/rate_budget.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace server {

/// The rules of the chat without any transport: user ids, channels made on demand, private messages, one-way
/// friend lists and statuses pushed to those who watch them. It hears connections, packets and disconnects by
/// peer id and answers through an Outbox. Only clients of one application id and version see each other. The
/// server names the sender of everything it passes on; a name that is live belongs to its connection, and only
/// a connection of the same device may take it over.
class ChatServerCore {
public:
    ChatServerCore(Outbox& outbox, ChatLimits limits, double helloTimeoutSeconds);
    ChatServerCore(const ChatServerCore&) = delete;
    ChatServerCore& operator=(const ChatServerCore&) = delete;

    void OnConnect(PeerId peer, double now);
    /// One packet as it arrived: bounded, checked and decoded here.
    void OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, double now);
    /// The transport lost the peer, or ended it for falling behind what it was sent.
    void OnDisconnect(PeerId peer);
    /// Peers that said no Hello in time are ended.
    void Tick(double now);
    /// Ends every connection, for a server that stops.
    void DisconnectAll(std::string_view reason);

    /// Users connected now.
    std::size_t Users() const { return live_.size(); }

private:
    using Message = engine::chat_protocol::Message;
    /// An application id, its version and a name within them.
    using Key = std::tuple<std::string, std::string, std::string>;

    struct Client {
        PeerId peer = 0;
        bool welcomed = false;
        std::string appId;
        std::string appVersion;
        std::string userId;
        std::string deviceToken;
        std::set<std::string> channels;
        std::set<std::string> friends;
        std::optional<std::pair<std::int64_t, std::string>> status;
        RateBudget requests;
        RateBudget bytes;
    };
    struct Channel {
        std::set<PeerId> subscribers;
        std::deque<std::pair<std::string, std::string>> history;  ///< sender, message
    };

    Key KeyOf(const Client& client, std::string name) const {
        return {client.appId, client.appVersion, std::move(name)};
    }
    void Send(PeerId peer, const Message& message);
    void Send(const std::set<PeerId>& peers, const Message& message);
    /// Tells the peer why, ends its connection and forgets it.
    void Kick(Client& client, const std::string& reason);
    std::string Describe(const Client& client) const;
    bool Fits(std::string_view text, std::size_t bound) const { return text.size() <= bound; }
    bool IsName(std::string_view name) const { return !name.empty() && Fits(name, limits_.maxNameBytes); }

    void OnHello(Client& client, engine::chat_protocol::Hello& hello);
    void OnSubscribe(Client& client, const engine::chat_protocol::Subscribe& subscribe);
    void OnUnsubscribe(Client& client, const engine::chat_protocol::Unsubscribe& unsubscribe);
    void OnPublish(Client& client, engine::chat_protocol::Publish& publish);
    void OnPrivate(Client& client, engine::chat_protocol::SendPrivate& message);
    void OnStatus(Client& client, engine::chat_protocol::SetStatus& status);
    void OnFriends(Client& client, const engine::chat_protocol::SetFriends& friends);
    void Leave(Client& client, std::string name, bool tell);
    /// Takes the client out of the watchers of its friends.
    void Unwatch(Client& client);
    /// Takes a welcomed client out of everything it is part of; `dropped` tells those who watch it.
    void Forget(Client& client, bool dropped);
    void Drop(PeerId peer, bool dropped);

    Outbox& outbox_;
    ChatLimits limits_;
    double helloTimeoutSeconds_;
    std::unordered_map<PeerId, Client> clients_;
    std::deque<std::pair<double, PeerId>> awaitingHello_;
    std::map<Key, PeerId> live_;                ///< the connection of each live name
    std::map<Key, std::set<PeerId>> watchers_;  ///< who has a name in its friend list
    std::map<Key, Channel> channels_;           ///< channels with subscribers
};

}  // namespace server
