// Writes the seed inputs of a decoder's corpus: one valid encoding of every kind of message, named after its
// kind. Usage: greyfen-fuzz-seeds decode|chat FOLDER
#include "support/chat_samples.h"
#include "support/net_samples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

template <class Messages, class Encode, class Name>
bool Write(const std::filesystem::path& folder, const Messages& messages, Encode encode, Name name) {
    std::filesystem::create_directories(folder);
    for (const auto& message : messages) {
        const auto bytes = encode(message);
        const auto path = folder / ("seed-" + std::string(name(message)));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if (kind != "decode" && kind != "chat") {
        std::fprintf(stderr, "usage: %s decode|chat FOLDER\n", argv[0]);
        return 2;
    }
    bool written = false;
    if (kind == "decode") {
        using namespace engine::protocol;
        written = Write(
            argv[2], testing_support::SampleMessages(), [](const Message& m) { return Encode(m); },
            [](const Message& m) { return KindName(KindOf(m)); });
    } else {
        using namespace engine::chat_protocol;
        written = Write(
            argv[2], testing_support::SampleChatMessages(), [](const Message& m) { return Encode(m); },
            [](const Message& m) { return KindName(m); });
    }
    return written ? 0 : 1;
}
