// Writes the seed inputs of a decoder's corpus: one valid encoding of every kind of message, named after its
// kind; for the servers, a session of two peers that greet and send a message of each kind.
// Usage: greyfen-fuzz-seeds decode|chat|server FOLDER
#include "support/chat_samples.h"
#include "support/net_samples.h"
#include "support/outside_input_checks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Writes one file per message into the folder, which is made if needed, and stops at the first
// failure, leaving the files already written. Encode must give contiguous bytes with data() and
// size(). Name is called exactly once per message, which a counting callback relies on; two
// messages with the same name would leave only the later one's file.
template <class Messages, class Encode, class Name>
bool Write(const std::filesystem::path& folder, const Messages& messages, Encode encode, Name name) {
    std::filesystem::create_directories(folder);
    for (const auto& message : messages) {
        const auto bytes = encode(message);
        const auto path = folder / ("seed-" + std::string(name(message)));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened leaves the stream failed and the write does nothing, so
        // one test covers both steps.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Any other argument count leaves the kind empty, which ends in the usage message. Past that
    // check argv[2] is therefore known to exist.
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if (kind != "decode" && kind != "chat" && kind != "server") {
        std::fprintf(stderr, "usage: %s decode|chat|server FOLDER\n", argv[0]);
        return 2;
    }
    bool written = false;
    if (kind == "decode") {
        using namespace engine::protocol;
        written = Write(
            argv[2], testing_support::SampleMessages(), [](const Message& m) { return Encode(m); },
            [](const Message& m) { return KindName(KindOf(m)); });
    } else if (kind == "server") {
        using testing_support::AddServerFrame, testing_support::ServerAction;
        // A session of the room server, then one of the chat, for each kind.
        auto session = [](const auto& hello, const auto& message, ServerAction action, auto encode) {
            // Both peers greet before either sends the message under test, so a session is five
            // frames: two greetings, two messages and a closing wait without a payload.
            std::vector<std::uint8_t> bytes;
            for (int peer : {0, 1}) AddServerFrame(bytes, peer, action, 0, encode(hello));
            for (int peer : {0, 1}) AddServerFrame(bytes, peer, action, 0, encode(message));
            AddServerFrame(bytes, 0, ServerAction::wait, 50);
            return bytes;
        };
        // Kept in locals because the loops below both walk each list and take its first sample as
        // the greeting. For that first sample itself, each peer sends the greeting twice.
        const auto roomMessages = testing_support::SampleMessages();
        const auto chatMessages = testing_support::SampleChatMessages();
        std::vector<std::vector<std::uint8_t>> sessions;
        for (const auto& message : roomMessages)
            sessions.push_back(session(roomMessages.front(), message, ServerAction::roomMessage,
                                       [](const auto& m) { return engine::protocol::Encode(m); }));
        for (const auto& message : chatMessages)
            sessions.push_back(session(chatMessages.front(), message, ServerAction::chatMessage,
                                       [](const auto& m) { return engine::chat_protocol::Encode(m); }));
        // Sessions are named by position, room sessions first. With 3 room samples, the files
        // would be seed-session-0 to seed-session-2 and the chat would start at seed-session-3.
        // The counter is captured by reference, so it advances although the callback is passed by
        // value.
        std::size_t index = 0;
        written = Write(
            argv[2], sessions, [](const auto& bytes) { return bytes; },
            [&index](const auto&) { return "session-" + std::to_string(index++); });
    } else {
        using namespace engine::chat_protocol;
        written = Write(
            argv[2], testing_support::SampleChatMessages(), [](const Message& m) { return Encode(m); },
            [](const Message& m) { return KindName(m); });
    }
    // Exit code 1 means that a file could not be written; wrong arguments give 2.
    return written ? 0 : 1;
}
