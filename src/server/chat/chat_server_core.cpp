/*
 * Runs the chat's rules apart from the network: the owner reports connections, packets,
 * disconnects and the time, and answers leave through the outbox. A peer starts unwelcomed and
 * must send a Hello that passes OnHello before its requests are carried out. Four tables have to
 * agree: clients_ by peer, live_ from a user's key to the peer holding it, channels_ with
 * subscribers and history, and watchers_ from a user's key to the peers that list it as a friend.
 * Forget undoes a client's part in the last three, and Drop then erases the client itself.
 */
#include "server/chat/chat_server_core.h"

#include "engine/services/log.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

namespace server {

namespace chat = engine::chat_protocol;
using engine::Log;

namespace {

/// Text from a client as a log line shows it: control characters show as '?', and long texts are cut.
std::string Printable(std::string_view text) {
    constexpr std::size_t kShown = 64;
    std::string shown(text.substr(0, kShown));
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
    // below 0x20, and turn the letters of UTF-8 names into question marks. A text of 70 bytes
    // shows its first 64 and three dots.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > kShown) shown += "...";
    return shown;
}

}  // namespace

ChatServerCore::ChatServerCore(Outbox& outbox, ChatLimits limits, double helloTimeoutSeconds)
    : outbox_(outbox), limits_(limits), helloTimeoutSeconds_(helloTimeoutSeconds) {}

// ---- sending ---------------------------------------------------------------------------------------------

void ChatServerCore::Send(PeerId peer, const Message& message) {
    const engine::NetBytes bytes = chat::Encode(message);
    outbox_.Send(std::span<const PeerId>(&peer, 1), bytes, chat::kChannel);
}

void ChatServerCore::Send(const std::set<PeerId>& peers, const Message& message) {
    // Callers pass sets that may be empty, such as the subscribers of a channel just created.
    // Otherwise the message is encoded once for all receivers.
    if (peers.empty()) return;
    const std::vector<PeerId> receivers(peers.begin(), peers.end());
    outbox_.Send(receivers, chat::Encode(message), chat::kChannel);
}

std::string ChatServerCore::Describe(const Client& client) const {
    // Until the welcome the user id is left out: OnHello stores it before it knows whether the
    // client may have that name.
    if (!client.welcomed) return fmt::format("chat peer {}", client.peer);
    return fmt::format("chat peer {} ({})", client.peer, Printable(client.userId));
}

void ChatServerCore::Kick(Client& client, const std::string& reason) {
    Log::Info("kick {}: {}", Describe(client), reason);
    // Copied because Drop erases the client. The reference passed in is dead once this returns,
    // which is why callers return at once or do not touch the client again.
    const PeerId peer = client.peer;
    Send(peer, chat::Refused{chat::kVersion, reason});
    outbox_.Disconnect(peer, engine::protocol::DisconnectCause::disconnectByServerLogic);
    Drop(peer, true);
}

// ---- connections -----------------------------------------------------------------------------------------

void ChatServerCore::OnConnect(PeerId peer, double now) {
    Client& client = clients_[peer];
    client.peer = peer;
    client.requests = RateBudget(limits_.requestsPerSecond, limits_.requestBurst, now);
    client.bytes = RateBudget(limits_.bytesPerSecond, limits_.bytesBurst, now);
    awaitingHello_.emplace_back(now, peer);
}

void ChatServerCore::OnDisconnect(PeerId peer) {
    const auto found = clients_.find(peer);
    // A peer that was kicked or replaced has already been dropped, so its late disconnect ends
    // here and is neither logged nor announced again.
    if (found == clients_.end()) return;
    Log::Info("{} disconnected", Describe(found->second));
    Drop(peer, true);
}

void ChatServerCore::Tick(double now) {
    // Peers are queued as they connect and share one timeout, so with times that never run
    // backwards the front is always the next one due and the loop can stop at the first that is
    // not. Entries of peers that were welcomed or have left stay queued until then and are simply
    // discarded.
    while (!awaitingHello_.empty() && awaitingHello_.front().first + helloTimeoutSeconds_ <= now) {
        const PeerId peer = awaitingHello_.front().second;
        awaitingHello_.pop_front();
        const auto found = clients_.find(peer);
        if (found != clients_.end() && !found->second.welcomed) Kick(found->second, "said no Hello in time");
    }
}

void ChatServerCore::DisconnectAll(std::string_view reason) {
    // Does not go through Kick, which would erase from clients_ during this loop and send offline
    // and leaving notices to peers that are being disconnected too. The tables are cleared
    // together afterwards, so none keeps a peer that is gone.
    for (auto& [peer, client] : clients_) {
        Send(peer, chat::Refused{chat::kVersion, std::string(reason)});
        outbox_.Disconnect(peer, engine::protocol::DisconnectCause::disconnectByServerLogic);
    }
    clients_.clear();
    awaitingHello_.clear();
    live_.clear();
    watchers_.clear();
    channels_.clear();
}

// With dropped set, the user is gone and those who list it as a friend are told so; without it,
// another connection is about to take over the name. An unknown peer is ignored.
void ChatServerCore::Drop(PeerId peer, bool dropped) {
    const auto found = clients_.find(peer);
    if (found == clients_.end()) return;
    Forget(found->second, dropped);
    clients_.erase(found);
}

void ChatServerCore::Unwatch(Client& client) {
    for (const std::string& name : client.friends) {
        const auto watched = watchers_.find(KeyOf(client, name));
        if (watched == watchers_.end()) continue;
        watched->second.erase(client.peer);
        // Names that nobody watches any more are removed, so the table holds no empty sets.
        if (watched->second.empty()) watchers_.erase(watched);
    }
    client.friends.clear();
}

void ChatServerCore::Forget(Client& client, bool dropped) {
    // A client that was never welcomed is in none of the shared tables. This also protects the
    // holder of a name when a second client is refused it: the refused one carries the same user
    // id, but its removal tells nobody that the user went offline.
    if (!client.welcomed) return;
    while (!client.channels.empty()) Leave(client, *client.channels.begin(), true);
    // Comes before the offline notice, so that a client that lists itself as a friend is not sent
    // one about its own departure.
    Unwatch(client);
    const Key key = KeyOf(client, client.userId);
    // The entry is removed only while it still points to this peer, so that a name held by another
    // connection keeps its holder.
    if (const auto live = live_.find(key); live != live_.end() && live->second == client.peer) live_.erase(live);
    if (dropped)
        if (const auto watched = watchers_.find(key); watched != watchers_.end())
            Send(watched->second, chat::StatusUpdate{client.userId, chat::kOffline, false, {}});
    client.welcomed = false;
}

// ---- requests --------------------------------------------------------------------------------------------

void ChatServerCore::OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, double now) {
    const auto found = clients_.find(peer);
    if (found == clients_.end()) return;  // kicked, its disconnect still on its way
    Client& client = found->second;
    if (bytes.size() > limits_.maxPacketBytes)
        return Kick(client, fmt::format("sent a packet of {} bytes", bytes.size()));
    // Past its rate a client's requests are dropped: a flood costs the server no more than this.
    const bool withinCount = client.requests.Take(1, now);
    // The bytes are taken first in the condition, so a packet is charged to both budgets even when
    // the request count is already spent. By the default limits a client that has been quiet can
    // send 30 requests at once and then 10 a second. A Hello counts like any other packet.
    if (!client.bytes.Take(static_cast<double>(bytes.size()), now) || !withinCount) return;

    if (!client.welcomed) {
        // The version is read before the full decoding, so a client of another version is told
        // about the versions even if the rest of its Hello cannot be decoded here.
        const auto version = chat::PeekHelloVersion(bytes);
        if (!version) return Kick(client, "did not begin with a Hello");
        if (*version != chat::kVersion)
            return Kick(client, fmt::format("this server speaks chat protocol version {}, the client {}",
                                            chat::kVersion, *version));
    }
    chat::Decoded decoded = chat::Decode(bytes);
    if (!decoded.message) return Kick(client, "sent a faulty message: " + decoded.fault);
    Message& message = *decoded.message;
    // The protocol has one message type for both directions, so kinds meant for clients also
    // decode. They are refused here, since the visit below has no branch for them and would pass
    // over them silently.
    if (chat::IsServerKind(message))
        return Kick(client, fmt::format("sent {}, which only a server sends", chat::KindName(message)));
    if (auto* hello = std::get_if<chat::Hello>(&message)) {
        if (client.welcomed) return Kick(client, "said Hello twice");
        return OnHello(client, *hello);
    }
    if (!client.welcomed) return Kick(client, "did not begin with a Hello");

    std::visit(
        [&](auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, chat::Subscribe>) {
                OnSubscribe(client, body);
            } else if constexpr (std::is_same_v<T, chat::Unsubscribe>) {
                OnUnsubscribe(client, body);
            } else if constexpr (std::is_same_v<T, chat::Publish>) {
                OnPublish(client, body);
            } else if constexpr (std::is_same_v<T, chat::SendPrivate>) {
                OnPrivate(client, body);
            } else if constexpr (std::is_same_v<T, chat::SetStatus>) {
                OnStatus(client, body);
            } else if constexpr (std::is_same_v<T, chat::SetFriends>) {
                OnFriends(client, body);
            }
        },
        message);
}

void ChatServerCore::OnHello(Client& client, chat::Hello& hello) {
    // All bounds are tested before anything is stored. Each refusal returns at once, because Kick
    // has erased the client.
    if (!Fits(hello.appId, limits_.maxAppBytes) || !Fits(hello.appVersion, limits_.maxAppBytes))
        return Kick(client, "an application id or version too long");
    if (!IsName(hello.userId)) return Kick(client, fmt::format("a user id of {} bytes", hello.userId.size()));
    if (!Fits(hello.deviceToken, limits_.maxTokenBytes)) return Kick(client, "a device token too long");
    client.appId = std::move(hello.appId);
    client.appVersion = std::move(hello.appVersion);
    client.userId = std::move(hello.userId);
    client.deviceToken = std::move(hello.deviceToken);

    // Taken after the fields are stored, because the key is made from the client as well as the
    // name.
    const Key key = KeyOf(client, client.userId);
    if (const auto live = live_.find(key); live != live_.end()) {
        Client& holder = clients_.at(live->second);
        // A name in use passes on only when both device tokens are equal and not empty. Two
        // clients that send no token therefore never count as the same device, and the second is
        // refused.
        if (client.deviceToken.empty() || holder.deviceToken != client.deviceToken)
            return Kick(client, fmt::format("the name {} is in use on another device", Printable(client.userId)));
        // The same device again, most likely after losing its link: the new connection takes the name at once.
        Log::Info("chat peer {} takes over {} from the same device", client.peer, Describe(holder));
        const PeerId old = holder.peer;
        Send(old, chat::Refused{chat::kVersion, "the same user connected again from this device"});
        outbox_.Disconnect(old, engine::protocol::DisconnectCause::disconnectByServerLogic);
        // Passing false keeps friends from seeing the user go offline during the change. The old
        // connection's channels are left all the same, with notice to their other subscribers, and
        // are not carried over. This must come before the new entry in live_, while the name still
        // belongs to the old peer.
        Drop(old, false);
    }
    client.welcomed = true;
    live_[key] = client.peer;
    Log::Info("{} connected to the chat of {} {}", Describe(client), Printable(client.appId),
              Printable(client.appVersion));
    Send(client.peer, chat::Welcome{client.userId});
}

void ChatServerCore::OnSubscribe(Client& client, const chat::Subscribe& subscribe) {
    chat::Subscribed subscribed;
    for (const std::string& name : subscribe.channels) {
        // Unfit names are passed over without an answer; the client learns what it got from the
        // names listed in Subscribed.
        if (!IsName(name)) continue;
        if (client.channels.contains(name)) {
            subscribed.channels.push_back(name);
            continue;
        }
        const Key key = KeyOf(client, name);
        auto channel = channels_.find(key);
        // Both limits stop new entries only: with the default of 32, a client in 32 channels gets
        // no further one, but names it already has are still confirmed above. When the server is
        // full of channels, existing ones can still be joined.
        if (client.channels.size() >= limits_.maxSubscriptions ||
            (channel == channels_.end() && channels_.size() >= limits_.maxChannels)) {
            Log::Info("{} may not subscribe to more channels", Describe(client));
            continue;
        }
        if (channel == channels_.end()) channel = channels_.emplace(key, Channel{}).first;
        // Sent before the newcomer is inserted, so that the others hear of it and it is not told
        // about itself.
        Send(channel->second.subscribers, chat::UserSubscribed{name, client.userId});
        channel->second.subscribers.insert(client.peer);
        client.channels.insert(name);
        subscribed.channels.push_back(name);
    }
    if (subscribed.channels.empty()) return;
    Send(client.peer, subscribed);

    if (subscribe.messagesFromHistory == 0) return;
    for (const std::string& name : subscribed.channels) {
        const Channel& channel = channels_.at(KeyOf(client, name));
        const std::size_t kept = channel.history.size();
        // A negative number asks for everything kept, a positive one for at most that many of the
        // latest: with 3 messages kept, 5 gives 3 and 2 gives the last two, oldest first. Channels
        // with an empty history send nothing.
        const std::size_t count = subscribe.messagesFromHistory < 0
                                      ? kept
                                      : std::min(kept, static_cast<std::size_t>(subscribe.messagesFromHistory));
        if (count == 0) continue;
        chat::Messages messages{name, {}, {}};
        for (auto entry = channel.history.end() - static_cast<std::ptrdiff_t>(count); entry != channel.history.end();
             ++entry) {
            messages.senders.push_back(entry->first);
            messages.messages.push_back(entry->second);
        }
        Send(client.peer, messages);
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the name may be the entry that it erases
void ChatServerCore::Leave(Client& client, std::string name, bool tell) {
    // Removing the name from the client first, before any early return, is what lets the loop in
    // Forget come to an end.
    client.channels.erase(name);
    const auto channel = channels_.find(KeyOf(client, name));
    if (channel == channels_.end()) return;
    channel->second.subscribers.erase(client.peer);
    // A channel goes with its last subscriber, and its history with it; whoever subscribes to that
    // name later starts from an empty one. This also frees a place under maxChannels.
    if (channel->second.subscribers.empty())
        channels_.erase(channel);
    else if (tell)
        Send(channel->second.subscribers, chat::UserUnsubscribed{name, client.userId});
}

void ChatServerCore::OnUnsubscribe(Client& client, const chat::Unsubscribe& unsubscribe) {
    chat::Unsubscribed unsubscribed;
    for (const std::string& name : unsubscribe.channels) {
        // Channels the client is not in are left out of the answer, and with none left no answer
        // is sent.
        if (!client.channels.contains(name)) continue;
        Leave(client, name, true);
        unsubscribed.channels.push_back(name);
    }
    if (!unsubscribed.channels.empty()) Send(client.peer, unsubscribed);
}

void ChatServerCore::OnPublish(Client& client, chat::Publish& publish) {
    if (!IsName(publish.channel) || !Fits(publish.message, limits_.maxTextBytes))
        return Log::Info("{} published past the bounds; dropped", Describe(client));
    std::set<PeerId> receivers{client.peer};  // the sender sees its own message come back
    // Publishing does not require a subscription: a message to an existing channel reaches its
    // subscribers and enters the history either way. For a channel that does not exist, none is
    // created, nothing is kept and only the sender gets the message back. As receivers is a set, a
    // sender that is also subscribed gets one copy.
    if (const auto channel = channels_.find(KeyOf(client, publish.channel)); channel != channels_.end()) {
        receivers.insert(channel->second.subscribers.begin(), channel->second.subscribers.end());
        auto& history = channel->second.history;
        // A copy goes into the history, because the text itself is moved into the outgoing message
        // below.
        history.emplace_back(client.userId, publish.message);
        while (history.size() > limits_.historyKept) history.pop_front();
    }
    Send(receivers, chat::Messages{std::move(publish.channel), {client.userId}, {std::move(publish.message)}});
}

void ChatServerCore::OnPrivate(Client& client, chat::SendPrivate& message) {
    if (!IsName(message.target) || !Fits(message.message, limits_.maxTextBytes))
        return Log::Info("{} sent a private message past the bounds; dropped", Describe(client));
    std::set<PeerId> receivers{client.peer};  // the sender's copy
    // If the target is not online, the sender still gets its copy; the message is not stored for
    // later delivery, and no error is sent.
    if (const auto target = live_.find(KeyOf(client, message.target)); target != live_.end())
        receivers.insert(target->second);
    Send(receivers, chat::PrivateMessage{client.userId, std::move(message.target), std::move(message.message)});
}

void ChatServerCore::OnStatus(Client& client, chat::SetStatus& status) {
    // The decoded status can hold more than 32 bits; values outside that range are dropped here
    // and not cut to fit.
    if (!Fits(status.message, limits_.maxTextBytes) || status.status < std::numeric_limits<std::int32_t>::min() ||
        status.status > std::numeric_limits<std::int32_t>::max())
        return Log::Info("{} set a status past the bounds; dropped", Describe(client));
    // Kept for friends who name this user later, whom OnFriends tells at once. The text is copied
    // here because the update below moves it away.
    client.status.emplace(status.status, status.message);
    if (const auto watched = watchers_.find(KeyOf(client, client.userId)); watched != watchers_.end())
        Send(watched->second, chat::StatusUpdate{client.userId, status.status, true, std::move(status.message)});
}

void ChatServerCore::OnFriends(Client& client, const chat::SetFriends& friends) {
    // Counts the names as sent, repeated and unfit ones included. A list past the limit changes
    // nothing: the previous one stays in force.
    if (friends.names.size() > limits_.maxFriends)
        return Log::Info("{} named {} friends, more than {}; dropped", Describe(client), friends.names.size(),
                         limits_.maxFriends);
    // A new list replaces the old one whole, so the old entries in watchers_ go first; an empty
    // list just stops the watching.
    Unwatch(client);
    for (const std::string& name : friends.names) {
        // A repeated name fails to insert and is skipped, so its status is sent once.
        if (!IsName(name) || !client.friends.insert(name).second) continue;
        watchers_[KeyOf(client, name)].insert(client.peer);
        // Whoever is online already tells its status at once.
        const auto live = live_.find(KeyOf(client, name));
        if (live == live_.end()) continue;
        const Client& other = clients_.at(live->second);
        // A friend who is online but has not set a status yet is not reported; its first SetStatus
        // will reach this client through watchers_.
        if (other.status) Send(client.peer, chat::StatusUpdate{name, other.status->first, true, other.status->second});
    }
}

}  // namespace server
