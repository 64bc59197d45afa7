/*
 * Pins down the byte format of NetValue, the limits of NetReader and the conversions of NetCodec.
 * Values go through NetWriter to bytes that are compared with literals, and those literals go back
 * through NetReader. Broken or oversized input has to stop the reader with a fault that names the
 * reason, while input just within a limit passes. The codec tests skip the bytes and convert a
 * NetValue straight to a C++ type, where whatever does not fit is refused, not rounded or wrapped.
 */
#include "engine/net/net_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace engine {
// Failures show values readably.
void PrintTo(const NetValue& value, std::ostream* out) { *out << value.Describe(); }
}  // namespace engine

namespace {

using engine::NetArray;
using engine::NetBytes;
using engine::NetDict;
using engine::NetLimits;
using engine::NetReader;
using engine::NetValue;
using engine::NetWriter;

// Take() hands over what the writer has gathered, so each call starts with a new writer.
NetBytes Encoded(const NetValue& value) {
    NetWriter writer;
    writer.Value(value);
    return writer.Take();
}

NetBytes Repeated(std::initializer_list<std::uint8_t> part, std::size_t times) {
    NetBytes bytes;
    for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), part);
    return bytes;
}

NetBytes Concatenated(std::initializer_list<NetBytes> parts) {
    NetBytes bytes;
    for (const NetBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// One value and its exact bytes: first the number of the kind, then the content.
struct WireCase {
    const char* name;
    NetValue value;
    NetBytes bytes;
};

// The bytes are what peers of this protocol version exchange: a change here is a change of the protocol.
TEST(NetValue, EveryKindHasItsWireFormAndReadsBack) {
    // Whole numbers are zigzag coded, then split into groups of seven bits, lowest first, with the
    // top bit set on all but the last. So 300 becomes 600, which is 0x58 with the top bit set,
    // 0xd8, and then 4. -1 becomes 1. Lengths and counts use the same groups without the zigzag. A
    // text's length counts bytes, so "hé" has 3. Dictionary keys carry a length but no kind byte,
    // and fractions and vectors are little-endian.
    const WireCase cases[] = {
        {"null", nullptr, {0}},
        {"true", true, {1, 1}},
        {"false", false, {1, 0}},
        {"zero", 0, {2, 0}},
        {"minus one", -1, {2, 1}},
        {"three hundred", 300, {2, 0xd8, 0x04}},
        {"smallest", std::numeric_limits<std::int64_t>::min(), Concatenated({{2}, Repeated({0xff}, 9), {1}})},
        {"largest",
         std::numeric_limits<std::int64_t>::max(),
         {2, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 1}},
        {"fraction", 1.5, {3, 0, 0, 0, 0, 0, 0, 0xf8, 0x3f}},
        {"text", "hé", {4, 3, 'h', 0xc3, 0xa9}},
        {"empty text", "", {4, 0}},
        {"bytes", NetBytes{0, 255}, {5, 2, 0, 255}},
        {"vector", glm::vec2{1.5f, -2}, {6, 0, 0, 0xc0, 0x3f, 0, 0, 0, 0xc0}},
        {"array", NetArray{1, "a"}, {7, 2, 2, 2, 4, 1, 'a'}},
        {"empty array", NetArray{}, {7, 0}},
        {"dictionary in key order", NetDict{{"b", 1}, {"a", nullptr}}, {8, 2, 1, 'a', 0, 1, 'b', 2, 2}},
        {"nested", NetArray{NetDict{{"k", NetArray{true}}}}, {7, 1, 8, 1, 1, 'k', 7, 1, 1, 1}},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encoded(c.value), c.bytes);
        NetReader reader(c.bytes);
        EXPECT_EQ(reader.Value(), c.value);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_FALSE(reader.Failed()) << reader.Fault();
    }
}

TEST(NetValue, ADictionaryReadsTheSameWhateverTheOrderOfItsKeys) {
    // The writer puts keys in order, but the reader does not insist on it: here "b" comes before
    // "a".
    const NetBytes bytes{8, 2, 1, 'b', 2, 2, 1, 'a', 0};
    NetReader reader(bytes);
    EXPECT_EQ(reader.Value(), (NetValue{NetDict{{"a", nullptr}, {"b", 1}}}));
}

// Input for a reader, a part of the fault text it should give, and the limits to read under. The
// default limits apply unless a case sets its own.
struct FaultCase {
    const char* name;
    NetBytes bytes;
    const char* fault;
    NetLimits limits = {};
};

// Changes one limit and leaves the others at their defaults, so that a case can fail only on the
// one it is about.
NetLimits WithElements(std::size_t count) {
    NetLimits limits;
    limits.maxElements = count;
    return limits;
}

NetLimits WithBytes(std::size_t count) {
    NetLimits limits;
    limits.maxBytes = count;
    return limits;
}

TEST(NetReader, RefusesWhatDoesNotFitAndStaysStopped) {
    // Nine bytes of seven bits make 63, so the tenth byte of a number may add only one bit: 1 is
    // the largest it can be, and 2 is too large. An entry takes at least one byte, so a count
    // above the bytes left is refused by itself. The value limit counts containers too: an array
    // of three is four values. The byte limit covers the whole input, kind and length included.
    const FaultCase cases[] = {
        {"nothing", {}, "ends too early"},
        {"a flag of 2", {1, 2}, "neither 0 nor 1"},
        {"an unknown kind", {9}, "an unknown kind of value 9"},
        {"a number that goes on past ten bytes", Concatenated({{2}, Repeated({0x80}, 10)}), "a number too long"},
        {"a number beyond 64 bits", Concatenated({{2}, Repeated({0xff}, 9), {2}}), "a number too large"},
        {"a number cut", {2, 0x80}, "ends too early"},
        {"a text longer than the message", {4, 5, 'a', 'b'}, "a text of 5 bytes with 2 left"},
        {"bytes longer than the message", {5, 3, 1}, "3 bytes with 1 left"},
        {"more entries than bytes", {7, 4, 0, 0}, "4 entries with 2 bytes left"},
        {"a key longer than the message", {8, 1, 9, 'a'}, "a text of 9 bytes"},
        {"a key given twice", {8, 2, 1, 'a', 0, 1, 'a', 0}, "a key given twice"},
        {"a fraction cut", {3, 0, 0, 0}, "ends inside a number"},
        {"a vector cut", {6, 0, 0, 0, 0, 0}, "ends inside a vector"},
        {"seventeen levels", Concatenated({Repeated({7, 1}, 17), {0}}), "nested deeper than 16"},
        {"a dictionary too deep", Concatenated({Repeated({8, 1, 1, 'k'}, 17), {0}}), "nested deeper than 16"},
        {"more entries than values allowed", {7, 3, 0, 0, 0}, "more than 3 values", WithElements(3)},
        {"too many values across levels", {7, 2, 7, 2, 0, 0, 7, 1, 0}, "more than 4 values", WithElements(4)},
        {"more bytes than allowed", {4, 3, 'a', 'b', 'c'}, "5 bytes, more than 4", WithBytes(4)},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        NetReader reader(c.bytes, c.limits);
        EXPECT_EQ(reader.Value(), std::nullopt);
        ASSERT_TRUE(reader.Failed());
        EXPECT_NE(reader.Fault().find(c.fault), std::string::npos) << reader.Fault();
        // The first fault is the one that stays. Later reads give nothing and must not replace it
        // with a fault of their own.
        const std::string fault = reader.Fault();
        EXPECT_EQ(reader.Value(), std::nullopt);
        EXPECT_EQ(reader.Byte(), std::nullopt);
        EXPECT_EQ(reader.Fault(), fault);
    }
}

TEST(NetReader, TakesWhatIsJustWithinItsLimits) {
    // The counterparts of the refused cases, one step lower: 16 containers around a null, an array
    // of two that makes three values, and a text of two characters that makes four bytes.
    const FaultCase cases[] = {
        {"sixteen levels", Concatenated({Repeated({7, 1}, 16), {0}}), ""},
        {"as many values as allowed", {7, 2, 0, 0}, "", WithElements(3)},
        {"as many bytes as allowed", {4, 2, 'a', 'b'}, "", WithBytes(4)},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        NetReader reader(c.bytes, c.limits);
        EXPECT_NE(reader.Value(), std::nullopt) << reader.Fault();
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(NetValue, DescribesShortlyWithoutControlBytes) {
    // Control characters come out as \x and two hex digits. The backslash is escaped in the same
    // way, so a real one cannot be mistaken for the start of an escape.
    EXPECT_EQ(NetValue(NetDict{{"a\nb", "x\ty\\"}}).Describe(), R"({a\x0ab: "x\x09y\x5c"})");
    EXPECT_EQ(NetValue(NetArray{1, 2.5, glm::vec2{1, 2}, NetBytes(3)}).Describe(), "[1, 2.5, (1, 2), <3 bytes>]");
    const std::string described = NetValue(NetArray(100, "word")).Describe(20);
    // The limit of 20 applies to the description itself, and the three dots are added after the
    // cut.
    EXPECT_EQ(described.size(), 23u);
    EXPECT_TRUE(described.ends_with("..."));
}

// Turns the codec's success flag and output argument into an optional, so that a refusal can be
// compared with nullopt. T has to be named at the call, since the argument is a NetValue.
template <class T>
std::optional<T> From(const NetValue& value) {
    T out{};
    if (!engine::NetCodec<T>::FromNet(value, out)) return std::nullopt;
    return out;
}

// Rests on eight bits with a sign, which gives the test below a number, 200, that fits an int but
// not the enum.
enum class Mood : std::int8_t { calm = 0, cross = 100 };

TEST(NetCodec, RefusesWholeNumbersOutsideTheType) {
    // One more than the largest 32-bit int, while its negative is exactly the smallest. The pair
    // tests both sides of the edge.
    constexpr std::int64_t kTwo31 = std::int64_t{1} << 31;
    EXPECT_EQ(From<int>(kTwo31), std::nullopt);
    EXPECT_EQ(From<int>(-kTwo31), std::numeric_limits<int>::min());
    EXPECT_EQ(From<std::int16_t>(-32769), std::nullopt);
    EXPECT_EQ(From<std::uint8_t>(256), std::nullopt);
    EXPECT_EQ(From<std::uint8_t>(255), 255);
    EXPECT_EQ(From<unsigned>(-1), std::nullopt);
    EXPECT_EQ(From<std::uint64_t>(std::numeric_limits<std::int64_t>::max()),
              std::uint64_t{std::numeric_limits<std::int64_t>::max()});
    EXPECT_EQ(From<Mood>(100), Mood::cross);
    // A plain cast to std::int8_t would turn 200 into -56.
    EXPECT_EQ(From<Mood>(200), std::nullopt);
    EXPECT_EQ(From<std::vector<int>>(NetArray{1, 2}), (std::vector<int>{1, 2}));
    // One entry that does not fit refuses the whole list.
    EXPECT_EQ(From<std::vector<int>>(NetArray{1, kTwo31}), std::nullopt);
}

TEST(NetCodec, KeepsWholeNumbersAndFractionsApartOneWay) {
    // The C++ type of the argument picks the kind: 3 is a whole number and 3.0 a fraction. A whole
    // number may become a fraction, but a fraction does not become a whole number even when
    // nothing would be lost.
    EXPECT_EQ(From<float>(3), 3.0f);
    EXPECT_EQ(From<double>(std::int64_t{1} << 53), 9007199254740992.0);
    EXPECT_EQ(From<int>(3.0), std::nullopt);
    EXPECT_EQ(From<bool>(1), std::nullopt);
    EXPECT_EQ(From<std::string>(NetBytes{'a'}), std::nullopt);
    EXPECT_EQ(From<NetBytes>("a"), std::nullopt);
}

TEST(NetCodec, RefusesAFractionBeyondTheLargestFloat) {
    // The largest float is about 3.4e38. A finite number beyond it is refused and does not turn
    // into infinity, whereas an infinity that was sent as such is kept.
    EXPECT_EQ(From<float>(1e300), std::nullopt);
    EXPECT_EQ(From<float>(-1e39), std::nullopt);
    EXPECT_EQ(From<float>(1e38), 1e38f);
    EXPECT_EQ(From<float>(std::numeric_limits<double>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_EQ(From<double>(1e300), 1e300);
    EXPECT_EQ(From<glm::vec3>(NetArray{1, 1e300, 3}), std::nullopt);
}

TEST(NetCodec, ReadsAThreeVectorFromThreeNumbersOrAPair) {
    EXPECT_EQ(From<glm::vec3>(engine::ToNet(glm::vec3{1, 2.5f, -3})), (glm::vec3{1, 2.5f, -3}));
    EXPECT_EQ(From<glm::vec3>(NetArray{1, 2, 3}), (glm::vec3{1, 2, 3}));
    // A pair of the vector kind gets z = 0, but an array must have exactly three numbers: two are
    // refused.
    EXPECT_EQ(From<glm::vec3>(glm::vec2{1, 2}), (glm::vec3{1, 2, 0}));
    EXPECT_EQ(From<glm::vec3>(NetArray{1, 2}), std::nullopt);
    EXPECT_EQ(From<glm::vec3>(NetArray{1, "2", 3}), std::nullopt);
}

}  // namespace
