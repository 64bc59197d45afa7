// Writes the decoder's seed inputs: one valid encoding of every kind of message, named after its kind.
// Usage: greyfen-decode-seeds FOLDER
#include "support/net_samples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& message : testing_support::SampleMessages()) {
        const auto bytes = engine::protocol::Encode(message);
        const auto path =
            folder / ("seed-" + std::string(engine::protocol::KindName(engine::protocol::KindOf(message))));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
