#pragma once

#include "engine/net/chat_protocol.h"
#include "engine/net/protocol.h"

#include <algorithm>
#include <span>
#include <string>
#include <variant>

namespace testing_support {

/// What the fuzz targets and the corpus tests ask of any bytes from a peer, for either protocol: decoding
/// them either refuses them with a fault or gives a message whose encoding decodes to the same message again.
/// Answers what went wrong, or nothing. (Crashes, leaks and undefined behaviour are the sanitizers' to report.)
/// `decodeOwn` decodes the message's own encoding; `kindName` names a message's kind.
template <class Decoded, class DecodeOwn, class KindName>
std::string CheckRoundTrip(const Decoded& first, std::optional<std::int64_t> helloVersion, DecodeOwn decodeOwn,
                           KindName kindName) {
    if (!first.message) return first.fault.empty() ? "refused without a fault" : "";
    if (!first.fault.empty()) return "a message with a fault: " + first.fault;
    using Message = std::decay_t<decltype(*first.message)>;
    using Hello = std::variant_alternative_t<0, Message>;
    if (const auto* hello = std::get_if<Hello>(&*first.message); hello && helloVersion != hello->protocolVersion)
        return "PeekHelloVersion disagrees with the decoded Hello";

    const auto encoded = Encode(*first.message);
    const Decoded second = decodeOwn(encoded);
    if (!second.message) return "its own encoding is refused: " + second.fault;
    if (second.message->index() != first.message->index())
        return "its own encoding decodes as another kind: " + std::string(kindName(*second.message));
    // Encodings are compared rather than messages, so that a NaN compares equal to itself.
    if (Encode(*second.message) != encoded)
        return "its own encoding decodes to another " + std::string(kindName(*first.message));
    return {};
}

/// The room protocol's decoder.
inline std::string CheckDecode(std::span<const std::uint8_t> bytes) {
    using namespace engine::protocol;
    return CheckRoundTrip(
        Decode(bytes), PeekHelloVersion(bytes),
        [](const engine::NetBytes& encoded) {
            // Encoding again only ever shortens what came in, except for a whole number read into a fraction
            // field, which goes out as a fraction: those few bytes may cross the size limit, which is not what
            // this checks.
            engine::NetLimits limits;
            limits.maxBytes = std::max(limits.maxBytes, encoded.size());
            return Decode(encoded, limits);
        },
        [](const Message& message) { return KindName(KindOf(message)); });
}

/// The chat protocol's decoder.
inline std::string CheckChatDecode(std::span<const std::uint8_t> bytes) {
    using namespace engine::chat_protocol;
    return CheckRoundTrip(
        Decode(bytes), PeekHelloVersion(bytes), [](const engine::NetBytes& encoded) { return Decode(encoded); },
        [](const Message& message) { return KindName(message); });
}

}  // namespace testing_support
