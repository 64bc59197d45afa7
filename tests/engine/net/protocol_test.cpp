/*
 * Checks that protocol messages survive Encode and Decode, and that Decode refuses anything cut,
 * padded, malformed or too large with a fault that says why. Samples of each kind cover the way
 * there and back. Bytes that Encode would not produce are put together by hand, by writing fields
 * one at a time or by altering an encoded message. Cases on either side of a limit come in pairs,
 * so that a limit moved by one shows up. The version in a Hello is also read alone, since it has
 * to be found even when the rest of the message is laid out differently.
 */
#include "engine/net/protocol.h"

#include "support/net_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace engine;
using namespace engine::protocol;

/// A message written field by field, so that it can be what no peer of ours would send.
NetBytes Written(std::int64_t kind, const std::function<void(NetWriter&)>& fields) {
    // The kind goes out as a plain unsigned number, not as a NetValue, so it has no kind byte of
    // its own in front. The fields that follow are NetValues.
    NetWriter out;
    out.Unsigned(static_cast<std::uint64_t>(kind));
    fields(out);
    return out.Take();
}

// Wraps a null in that many arrays, so Nested(0) is the bare null. In a Call the argument list
// adds one more level.
NetValue Nested(int levels) {
    NetValue value;
    for (int i = 0; i < levels; ++i) value = NetArray{value};
    return value;
}

NetBytes CallWith(NetArray arguments) {
    return Encode(Call{10001, "Hit", CallTarget::all, std::move(arguments), false});
}

/// A call whose one argument makes it exactly as long as a message may be.
NetBytes FullCall() {
    // Measures what the call needs around its payload, then fills the rest. Three groups of seven
    // bits hold lengths from 2^14 to 2^21 - 1, so the probe's 2^19 and the final length just under
    // 2^20 both take three bytes, and the measured overhead stays right.
    constexpr std::size_t kProbe = 1 << 19;  // its length takes as many bytes as the full one's
    const std::size_t around = CallWith({NetBytes(kProbe)}).size() - kProbe;
    return CallWith({NetBytes(NetLimits{}.maxBytes - around)});
}

/// A Joined with one player that says it has more.
NetBytes ClaimingPlayers(std::uint8_t count) {
    Joined one{"cellar"};
    one.players.emplace_back();
    NetBytes bytes = Encode(one);
    const NetBytes none = Encode(Joined{"cellar"});
    const auto at = std::mismatch(none.begin(), none.end(), bytes.begin()).first - none.begin();
    bytes[static_cast<std::size_t>(at)] = count;
    return bytes;
}

// Takes its own copy, so the caller's message stays as it was.
NetBytes WithByteAfter(NetBytes bytes) {
    bytes.push_back(0);
    return bytes;
}

TEST(Protocol, EveryKindOfMessageComesBackAsItWent) {
    const auto samples = testing_support::SampleMessages();
    ASSERT_EQ(samples.size(), std::variant_size_v<Message>) << "a kind of message without a sample";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Message& sample = samples[i];
        SCOPED_TRACE(KindName(KindOf(sample)));
        // Samples have to stand in the order of the variant, as a kind's number is its index
        // there. Other tests pick samples by that number.
        ASSERT_EQ(KindOf(sample), static_cast<std::int64_t>(i));
        EXPECT_NE(KindName(KindOf(sample)), KindName(-1));
        const NetBytes bytes = Encode(sample);
        // Holds while there are no more than 128 kinds, as a larger number would take a second
        // byte.
        EXPECT_EQ(bytes.front(), static_cast<std::uint8_t>(i));
        const Decoded decoded = Decode(bytes);
        ASSERT_TRUE(decoded.message) << decoded.fault;
        EXPECT_EQ(decoded.fault, "");
        ASSERT_EQ(decoded.message->index(), i);
        // The samples set every field apart from its default, so a field lost on the way changes the bytes.
        EXPECT_EQ(Encode(*decoded.message), bytes);
    }
}

TEST(Protocol, EveryCutOfAMessageIsRefused) {
    const auto samples = testing_support::SampleMessages();
    for (const Message& sample :
         {samples[KindOf<Joined>()], samples[KindOf<Call>()], samples[KindOf<Instantiated>()]}) {
        SCOPED_TRACE(KindName(KindOf(sample)));
        const NetBytes bytes = Encode(sample);
        // Starts at the empty message and stops one byte short of the whole, so each length tried
        // lacks something.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const Decoded decoded = Decode(std::span(bytes).first(size));
            EXPECT_FALSE(decoded.message) << "cut at " << size;
            EXPECT_NE(decoded.fault, "") << "cut at " << size;
        }
    }
}

TEST(Protocol, AByteAfterTheEndIsRefused) {
    for (const Message& sample : testing_support::SampleMessages()) {
        SCOPED_TRACE(KindName(KindOf(sample)));
        const Decoded decoded = Decode(WithByteAfter(Encode(sample)));
        EXPECT_FALSE(decoded.message);
        EXPECT_NE(decoded.fault.find("1 bytes after its end"), std::string::npos) << decoded.fault;
    }
}

TEST(Protocol, RefusesMessagesThatDoNotFitNamingTheFault) {
    const struct {
        const char* name;
        NetBytes bytes;
        const char* fault;
    } cases[] = {
        {"nothing", {}, "ends too early"},
        {"an unknown kind", {29}, "an unknown kind of message 29"},
        {"a kind beyond any", Written(std::int64_t{1} << 62, [](NetWriter&) {}), "an unknown kind of message"},
        {"a kind of eleven bytes",
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         "a number too long"},
        {"a field of the wrong kind", Written(KindOf<Destroy>(), [](NetWriter& out) { out.Value("one"); }),
         "Destroy: a field of the wrong kind"},
        {"a flag of 2", {static_cast<std::uint8_t>(KindOf<LeaveRoom>()), 1, 2}, "LeaveRoom: a flag that is neither"},
        {"a code beyond 16 bits",
         Written(KindOf<OperationFailed>(),
                 [](NetWriter& out) {
                     out.Value(2);
                     out.Value(40000);
                     out.Value("");
                 }),
         "a field of the wrong kind: 40000"},
        {"an unknown call target",
         Written(KindOf<Call>(),
                 [](NetWriter& out) {
                     out.Value(10001);
                     out.Value("Hit");
                     out.Value(6);
                     out.Value(NetArray{});
                     out.Value(false);
                     out.Value(0);
                 }),
         "an unknown call target 6"},
        {"more players than bytes", ClaimingPlayers(100), "Joined: a list longer than the message"},
        {"a Hello of another layout",
         Written(KindOf<Hello>(),
                 [](NetWriter& out) {
                     out.Value(kVersion + 1);
                     out.Value(NetArray{"104"});
                 }),
         "Hello: a field of the wrong kind"},
        {"arguments seventeen levels deep", CallWith({Nested(16)}), "nested deeper than 16"},
        {"more values than allowed", Encode(Stream{NetArray(NetLimits{}.maxElements, nullptr)}),
         "more than 65536 values"},
        {"a byte beyond a mebibyte", WithByteAfter(FullCall()), "1048577 bytes, more than 1048576"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(c.bytes);
        EXPECT_FALSE(decoded.message);
        EXPECT_NE(decoded.fault.find(c.fault), std::string::npos) << decoded.fault;
    }
}

TEST(Protocol, TakesMessagesJustWithinTheLimits) {
    const struct {
        const char* name;
        NetBytes bytes;
    } cases[] = {
        {"arguments sixteen levels deep", CallWith({Nested(15)})},
        {"as many values as allowed", Encode(Stream{NetArray(NetLimits{}.maxElements - 1, nullptr)})},
        {"an icon of 200 KB", CallWith({NetBytes(200 * 1024, 0x89)})},
        {"an icon that fills a mebibyte", FullCall()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(c.bytes);
        ASSERT_TRUE(decoded.message) << decoded.fault;
        EXPECT_EQ(Encode(*decoded.message), c.bytes);
    }
    // Shows that the case above really sits on the limit, which the refused message one byte
    // longer relies on.
    EXPECT_EQ(FullCall().size(), NetLimits{}.maxBytes);
}

TEST(Protocol, PeeksTheVersionOfAnyHelloOnly) {
    // Its first byte is the kind, its second says that a whole number follows, and its third is
    // the version. The cut after three bytes therefore still has the version, while the cut after
    // one has lost it. This holds as long as the version fits one byte, which for a zigzag number
    // means up to 63.
    const NetBytes hello = Encode(Hello{kVersion + 1, "104", "", "Wren"});
    const struct {
        const char* name;
        NetBytes bytes;
        std::optional<std::int64_t> version;
    } cases[] = {
        {"a Hello", Encode(Hello{}), kVersion},
        {"a Hello of another version", hello, kVersion + 1},
        {"a Hello of another layout",
         Written(KindOf<Hello>(),
                 [](NetWriter& out) {
                     out.Value(7);
                     out.Value(1.5);
                 }),
         7},
        {"a Hello cut after its version", NetBytes(hello.begin(), hello.begin() + 3), kVersion + 1},
        {"a version that is no whole number", Written(KindOf<Hello>(), [](NetWriter& out) { out.Value("1"); }),
         std::nullopt},
        {"a Hello cut inside its version", NetBytes(hello.begin(), hello.begin() + 1), std::nullopt},
        {"another kind", Encode(Ping{}), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PeekHelloVersion(c.bytes), c.version);
    }
    // Refers to the Hello of another layout by its place in the list, so new cases belong after
    // it. Its version can be peeked although the message as a whole is refused.
    EXPECT_FALSE(Decode(cases[2].bytes).message);
}

}  // namespace
