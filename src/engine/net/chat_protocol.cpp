/*
 * Turns chat messages into bytes and back, with each message type's single Visit serving both
 * directions. Encode writes the variant's index and lets a Writer walk the fields; Decode reads
 * the index, makes a default message of that kind and lets a Reader fill the same fields in the
 * same order. The index is therefore the number on the wire, and moving an alternative within
 * Message changes the format. Decode hands out a message only when its fields were read without a
 * fault and no byte is left over.
 */
#include "engine/net/chat_protocol.h"

#include "engine/net/message_kind.h"

#include <array>
#include <type_traits>

namespace engine::chat_protocol {

namespace {

struct Writer {
    NetWriter& out;

    Writer& operator()(const std::int64_t& number) {
        out.Integer(number);
        return *this;
    }
    Writer& operator()(const bool& flag) {
        out.Unsigned(flag ? 1 : 0);
        return *this;
    }
    Writer& operator()(const std::string& text) {
        out.Text(text);
        return *this;
    }
    Writer& operator()(const std::vector<std::string>& texts) {
        out.Unsigned(texts.size());
        for (const std::string& text : texts) out.Text(text);
        return *this;
    }
};

/// Reads the fields back; the first one that does not read stops it.
struct Reader {
    NetReader& in;
    // Holds what this struct objects to, while `in` keeps its own faults; Going() needs both to be
    // clear.
    std::string fault;

    bool Going() const { return fault.empty() && !in.Failed(); }

    Reader& operator()(std::int64_t& number) {
        if (Going())
            if (const auto value = in.Integer()) number = *value;
        return *this;
    }
    Reader& operator()(bool& flag) {
        if (!Going()) return *this;
        const auto value = in.Unsigned();
        if (value && *value > 1) fault = "a flag that is neither 0 nor 1";
        if (value) flag = *value == 1;
        return *this;
    }
    Reader& operator()(std::string& text) {
        if (Going())
            if (auto value = in.Text()) text = std::move(*value);
        return *this;
    }
    Reader& operator()(std::vector<std::string>& texts) {
        if (!Going()) return *this;
        const auto count = in.Unsigned();
        if (!count) return *this;
        if (*count > in.Remaining()) {  // every text takes at least its length byte
            fault = "a list longer than the message";
            return *this;
        }
        texts.clear();
        for (std::uint64_t i = 0; i < *count && Going(); ++i)
            if (auto value = in.Text()) texts.push_back(std::move(*value));
        return *this;
    }
};

// Looked up by the variant's index, so the names must stand in the order of Message's
// alternatives. One name too many does not compile, but one too few leaves an empty name at the
// end.
constexpr std::array<std::string_view, std::variant_size_v<Message>> kNames = {
    "Hello",          "Subscribe",      "Unsubscribe",      "Publish",     "SendPrivate",  "SetStatus",
    "SetFriends",     "Welcome",        "Refused",          "Subscribed",  "Unsubscribed", "Messages",
    "PrivateMessage", "UserSubscribed", "UserUnsubscribed", "StatusUpdate"};

}  // namespace

// Relies on Message listing the client's kinds before Welcome, which has index 7: Publish (3)
// gives false, Messages (11) gives true.
bool IsServerKind(const Message& message) { return message.index() >= Message(Welcome{}).index(); }

std::string_view KindName(const Message& message) { return kNames[message.index()]; }

NetBytes Encode(const Message& message) {
    NetWriter out;
    out.Unsigned(message.index());
    Writer writer{out};
    // Visit is not const because a Reader fills the fields through it. The cast only makes it
    // callable here; Writer takes its fields by const reference.
    std::visit([&](const auto& body) { const_cast<std::decay_t<decltype(body)>&>(body).Visit(writer); }, message);
    return out.Take();
}

Decoded Decode(std::span<const std::uint8_t> bytes) {
    NetReader in(bytes);
    const auto kind = in.Unsigned();
    if (!kind) return {std::nullopt, in.Fault()};
    auto message = MakeAlternative<Message>(*kind);
    if (!message) return {std::nullopt, "an unknown kind of message " + std::to_string(*kind)};
    Reader reader{in, {}};
    std::visit([&](auto& body) { body.Visit(reader); }, *message);
    const std::string name(KindName(*message));
    if (in.Failed()) return {std::nullopt, name + ": " + in.Fault()};
    if (!reader.fault.empty()) return {std::nullopt, name + ": " + reader.fault};
    if (!in.AtEnd()) return {std::nullopt, name + ": " + std::to_string(in.Remaining()) + " bytes after its end"};
    return {std::move(message), {}};
}

// Reads just the first two numbers, so a Hello whose later fields are laid out differently still
// gives its version.
std::optional<std::int64_t> PeekHelloVersion(std::span<const std::uint8_t> bytes) {
    NetReader in(bytes);
    const auto kind = in.Unsigned();
    if (!kind || *kind != Message(Hello{}).index()) return std::nullopt;
    return in.Integer();
}

}  // namespace engine::chat_protocol
