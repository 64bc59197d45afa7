#pragma once

#include "engine/net/protocol.h"

#include <algorithm>
#include <span>
#include <string>
#include <variant>

namespace testing_support {

/// What the fuzz target and the corpus test ask of any bytes from outside: decoding them either refuses
/// them with a fault or gives a message whose encoding decodes to the same message again. Answers what went
/// wrong, or nothing. (Crashes, leaks and undefined behaviour are the sanitizers' to report.)
inline std::string CheckDecode(std::span<const std::uint8_t> bytes) {
    using namespace engine::protocol;
    const Decoded first = Decode(bytes);
    const auto version = PeekHelloVersion(bytes);
    if (!first.message) return first.fault.empty() ? "refused without a fault" : "";
    if (!first.fault.empty()) return "a message with a fault: " + first.fault;
    if (const auto* hello = std::get_if<Hello>(&*first.message); hello && version != hello->protocolVersion)
        return "PeekHelloVersion disagrees with the decoded Hello";

    const engine::NetBytes encoded = Encode(*first.message);
    // Encoding again only ever shortens what came in, except for a whole number read into a fraction field,
    // which goes out as a fraction: those few bytes may cross the size limit, which is not what this checks.
    engine::NetLimits limits;
    limits.maxBytes = std::max(limits.maxBytes, encoded.size());
    const Decoded second = Decode(encoded, limits);
    if (!second.message) return "its own encoding is refused: " + second.fault;
    if (second.message->index() != first.message->index())
        return "its own encoding decodes as another kind: " + std::string(KindName(KindOf(*second.message)));
    // Encodings are compared rather than messages, so that a NaN compares equal to itself.
    if (Encode(*second.message) != encoded)
        return "its own encoding decodes to another " + std::string(KindName(KindOf(*first.message)));
    return {};
}

}  // namespace testing_support
