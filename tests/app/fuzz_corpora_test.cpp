#include "support/chat_samples.h"
#include "support/decode_check.h"
#include "support/outside_input_checks.h"
#include "support/save_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every input that a fuzz target keeps in its committed corpus, replayed through the target's own check, so
/// that the ordinary test run (under the sanitizers) covers them; docs/fuzzing.md says how they are made.
struct Corpus {
    const char* folder;
    std::function<std::string(std::span<const std::uint8_t>, const std::filesystem::path&)> check;
};

class FuzzCorpus : public testing::TestWithParam<Corpus> {};

TEST_P(FuzzCorpus, EveryInputIsRefusedOrRead) {
    testing_support::SaveFolder scratch;
    std::size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(GREYFEN_FUZZ_CORPUS_DIR) / GetParam().folder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(GetParam().check(Read(entry.path()), scratch.root / "data"), "") << entry.path().filename();
    }
    EXPECT_GT(files, 1u) << "no corpus in " << GetParam().folder;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpus,
    testing::Values(Corpus{"chat", [](auto bytes, auto&) { return testing_support::CheckChatDecode(bytes); }},
                    Corpus{"server", [](auto bytes, auto&) { return testing_support::CheckServerSession(bytes); }},
                    Corpus{"saves", testing_support::CheckSaveFiles},
                    Corpus{"settings", testing_support::CheckSettingsFiles},
                    Corpus{"promo", [](auto bytes, auto&) { return testing_support::CheckPromoReply(bytes); }},
                    Corpus{"webapi", [](auto bytes, auto&) { return testing_support::CheckWebApiRequest(bytes); }},
                    Corpus{"http", [](auto bytes, auto&) { return testing_support::CheckHttpReply(bytes); }}),
    [](const testing::TestParamInfo<Corpus>& target) { return std::string(target.param.folder); });

// The chat seeds give the fuzzer a valid start for every kind of message; after a change of the messages
// they are made again.
TEST(FuzzCorpus, ChatSeedsHoldEveryKind) {
    std::set<std::size_t> kinds;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(GREYFEN_FUZZ_CORPUS_DIR) / "chat"))
        if (const auto decoded = engine::chat_protocol::Decode(Read(entry.path())); decoded.message)
            kinds.insert(decoded.message->index());
    EXPECT_EQ(kinds.size(), testing_support::SampleChatMessages().size()) << "a kind of message without a valid seed";
}

}  // namespace
