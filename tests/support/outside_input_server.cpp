// The server check of support/outside_input_checks.h: sessions of four peers against the room server's and
// the chat server's rules.
#include "engine/net/chat_protocol.h"
#include "server/chat/chat_server_core.h"
#include "server/room_server_core.h"
#include "support/outside_input_checks.h"

namespace testing_support {
namespace {

/// Keeps the first fault of what a server sends: a message that its own protocol refuses.
template <class Decode>
class CheckingOutbox final : public server::Outbox {
public:
    explicit CheckingOutbox(Decode decode) : decode_(decode) {}

    // A message addressed to nobody is not judged. After the first fault the rest is ignored, so
    // the text names the earliest one.
    void Send(std::span<const server::PeerId> peers, const engine::NetBytes& message, std::uint8_t) override {
        if (peers.empty() || !fault.empty()) return;
        if (const auto decoded = decode_(message); !decoded.message)
            fault = "the server sent a message that does not decode: " + decoded.fault;
    }
    // Dropping a peer changes nothing here: its id stays in use, so later frames still reach the
    // rules under it until a reconnect frame.
    void Disconnect(server::PeerId, engine::protocol::DisconnectCause) override {}

    std::string fault;

private:
    Decode decode_;
};

}  // namespace

void AddServerFrame(std::vector<std::uint8_t>& session, int peer, ServerAction action, std::uint8_t argument,
                    std::span<const std::uint8_t> message) {
    // Peer 2 with chatMessage (1) gives 2 | 1 << 2 = 6. The mask keeps the peer within 0 to 3.
    session.push_back(static_cast<std::uint8_t>((peer & 3) | (static_cast<int>(action) << 2)));
    session.push_back(argument);
    if (action != ServerAction::roomMessage && action != ServerAction::chatMessage) return;
    // A message of 300 bytes writes 44, then 1. Two bytes count up to 65535, so a message has to
    // stay within that for the next frame to be found.
    session.push_back(static_cast<std::uint8_t>(message.size() & 0xff));
    session.push_back(static_cast<std::uint8_t>(message.size() >> 8 & 0xff));
    session.insert(session.end(), message.begin(), message.end());
}

std::string CheckServerSession(std::span<const std::uint8_t> bytes) {
    auto roomDecode = [](const engine::NetBytes& message) { return engine::protocol::Decode(message); };
    auto chatDecode = [](const engine::NetBytes& message) { return engine::chat_protocol::Decode(message); };
    // The outboxes are declared before the cores that use them, so they are destroyed after them.
    CheckingOutbox roomOut(roomDecode);
    CheckingOutbox chatOut(chatDecode);
    server::RoomServerCore rooms(roomOut, {}, 7);
    server::ChatServerCore chat(chatOut, {}, 10);
    // Time is this number alone, moved by wait frames, so a session does not depend on how fast it
    // runs.
    double now = 0;
    server::PeerId ids[4] = {1, 2, 3, 4};
    server::PeerId next = 5;
    for (const auto id : ids) rooms.OnConnect(id, now), chat.OnConnect(id, now);

    // Each round needs an action byte and an argument; a single byte left at the end is ignored.
    for (std::size_t at = 0; at + 2 <= bytes.size();) {
        const int peer = bytes[at] & 3;
        // Two bits give 0 to 3, each a named action. The upper four bits are ignored, so 246 acts
        // as 6 does: peer 2, chat message.
        const auto action = static_cast<ServerAction>(bytes[at] >> 2 & 3);
        const std::uint8_t argument = bytes[at + 1];
        at += 2;
        switch (action) {
            case ServerAction::roomMessage:
            case ServerAction::chatMessage: {
                if (at + 2 > bytes.size()) return roomOut.fault + chatOut.fault;
                // A length beyond the input is cut to what is left: 500 claimed with 20 bytes
                // remaining reads 20. The position thus cannot pass the end.
                const std::size_t length = std::min<std::size_t>(bytes[at] | bytes[at + 1] << 8, bytes.size() - at - 2);
                const auto message = bytes.subspan(at + 2, length);
                at += 2 + length;
                if (action == ServerAction::roomMessage)
                    rooms.OnReceive(ids[peer], message, argument % 3, now);
                else
                    chat.OnReceive(ids[peer], message, now);
                break;
            }
            case ServerAction::reconnect:
                rooms.OnDisconnect(ids[peer], now);
                chat.OnDisconnect(ids[peer]);
                // Ids are not reused, so the peer returns as a newcomer to both servers.
                ids[peer] = next++;
                rooms.OnConnect(ids[peer], now);
                chat.OnConnect(ids[peer], now);
                break;
            case ServerAction::wait:
                // An argument of 25 waits 2.5 seconds; 0 still runs both ticks.
                now += argument / 10.0;
                rooms.Tick(now);
                chat.Tick(now);
                break;
        }
    }
    // Closing comes before the faults are read, so messages sent on closing are checked too.
    rooms.DisconnectAll(engine::protocol::DisconnectCause::disconnectByServerLogic, "the end of the session");
    chat.DisconnectAll("the end of the session");
    return roomOut.fault + chatOut.fault;
}

}  // namespace testing_support
