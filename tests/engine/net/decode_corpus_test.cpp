#include "support/decode_check.h"
#include "support/net_samples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Every input that the decoder's fuzz target keeps, replayed here so that the ordinary test run (under the
// sanitizers) covers them.
TEST(DecodeCorpus, EveryInputIsRefusedOrComesBackTheSame) {
    std::set<std::size_t> kinds;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GREYFEN_DECODE_CORPUS_DIR)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const engine::NetBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(testing_support::CheckDecode(bytes), "") << entry.path().filename();
        if (const auto decoded = engine::protocol::Decode(bytes); decoded.message)
            kinds.insert(decoded.message->index());
    }
    EXPECT_GT(files, 0u) << "no corpus in " << GREYFEN_DECODE_CORPUS_DIR;
    // The seeds give the fuzzer a valid start for every kind; after a change of the messages they are made
    // again (docs/fuzzing.md says how).
    EXPECT_EQ(kinds.size(), testing_support::SampleMessages().size()) << "a kind of message without a valid seed";
}

}  // namespace
