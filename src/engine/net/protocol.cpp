/*
 * Turns a Message into bytes and back by walking its fields through the struct's own Visit, so one
 * field list fixes the layout in both directions. Encode writes the variant index and then lets
 * FieldWriter append the body. Decode reads that index, makes an empty message of the kind, lets
 * FieldReader fill it, and hands it out only when nothing failed and no bytes are left. Reordering
 * the fields in a Visit, or the kinds in Message, therefore changes the wire format.
 */
#include "engine/net/protocol.h"

#include "engine/net/message_kind.h"

#include <array>
#include <type_traits>

namespace engine::protocol {

namespace {

template <class T>
concept Visitable = requires(T& t, int& v) {
    // The int is only a placeholder visitor: Visit returns void, so its signature is checked here
    // but its body, which could not call an int, is not instantiated.
    t.Visit(v);
};

template <class T>
struct IsRecordList : std::false_type {};
// Matches a vector only when its elements have a Visit, such as Joined::players; a vector of
// anything else is left to NetCodec as one value.
template <class T>
requires Visitable<T>
struct IsRecordList<std::vector<T>> : std::true_type {
};

/// Writes each field: plain values as tagged values, nested records inline, lists of records counted.
struct FieldWriter {
    NetWriter& out;

    template <class T>
    FieldWriter& operator()(const T& field) {
        if constexpr (Visitable<T>) {
            // Visit is non-const because the reader fills fields through it too; the writer takes
            // each field by const reference, so the cast changes nothing.
            const_cast<T&>(field).Visit(*this);
        } else if constexpr (IsRecordList<T>::value) {
            out.Unsigned(field.size());
            for (const auto& item : field) (*this)(item);
        } else {
            out.Value(ToNet(field));
        }
        return *this;
    }
};

/// Reads the fields back; the first field of the wrong kind stops the reader.
struct FieldReader {
    NetReader& in;
    std::string fault;

    template <class T>
    FieldReader& operator()(T& field) {
        // A Visit cannot be broken off midway, so after the first fault each remaining field
        // passes through here untouched and the first fault is the one reported.
        if (!fault.empty() || in.Failed()) return *this;
        if constexpr (Visitable<T>) {
            field.Visit(*this);
        } else if constexpr (IsRecordList<T>::value) {
            const auto count = in.Unsigned();
            if (!count) return *this;
            // Checked before the list grows, so a count that the input cannot back costs no
            // memory: with 10 bytes left, a count of 11 is refused at once.
            if (*count > in.Remaining()) {
                fault = "a list longer than the message";
                return *this;
            }
            field.clear();
            for (std::uint64_t i = 0; i < *count && fault.empty() && !in.Failed(); ++i) (*this)(field.emplace_back());
        } else {
            const auto value = in.Value();
            if (!value) return *this;
            if (!NetCodec<T>::FromNet(*value, field)) {
                fault = "a field of the wrong kind: " + value->Describe(40);
            } else if constexpr (std::is_same_v<T, CallTarget>) {
                // The enum's underlying byte has room for numbers that name no target: 5 (player)
                // passes, 6 is a fault.
                if (field > CallTarget::player) fault = "an unknown call target " + value->Describe(40);
            }
        }
        return *this;
    }
};

// Indexed by a kind's place in Message, so the order must match the variant's. An extra name does
// not compile, but a missing one compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, std::variant_size_v<Message>> kNames = {"Hello",
                                                                               "Ping",
                                                                               "CreateRoom",
                                                                               "JoinRoom",
                                                                               "JoinRandomRoom",
                                                                               "LeaveRoom",
                                                                               "SetProperties",
                                                                               "Instantiate",
                                                                               "Destroy",
                                                                               "TransferOwnership",
                                                                               "Call",
                                                                               "Stream",
                                                                               "Welcome",
                                                                               "Refused",
                                                                               "Kicked",
                                                                               "Pong",
                                                                               "OperationFailed",
                                                                               "Joined",
                                                                               "ReplayDone",
                                                                               "Left",
                                                                               "PlayerJoined",
                                                                               "PlayerLeft",
                                                                               "MasterChanged",
                                                                               "PropertiesChanged",
                                                                               "Instantiated",
                                                                               "Destroyed",
                                                                               "OwnershipChanged",
                                                                               "Called",
                                                                               "Streamed"};

}  // namespace

std::int64_t KindOf(const Message& message) { return static_cast<std::int64_t>(message.index()); }

std::string_view KindName(std::int64_t kind) {
    // With 29 kinds, 0 to 28 have a name; anything else gets this text instead of reading past the
    // table.
    if (kind < 0 || static_cast<std::size_t>(kind) >= kNames.size()) return "an unknown kind";
    return kNames[static_cast<std::size_t>(kind)];
}

NetBytes Encode(const Message& message) {
    NetWriter out;
    // The index must come first, since Decode picks the type to fill from it: a Ping starts with
    // 1, followed by its clientTime.
    out.Unsigned(message.index());
    FieldWriter writer{out};
    std::visit([&](const auto& body) { writer(body); }, message);
    return out.Take();
}

Decoded Decode(std::span<const std::uint8_t> bytes, NetLimits limits) {
    NetReader in(bytes, limits);
    const auto kind = in.Unsigned();
    if (!kind) return {std::nullopt, in.Fault()};
    auto message = MakeAlternative<Message>(*kind);
    if (!message) return {std::nullopt, "an unknown kind of message " + std::to_string(*kind)};
    FieldReader reader{in, {}};
    std::visit([&](auto& body) { reader(body); }, *message);
    if (in.Failed()) return {std::nullopt, std::string(KindName(static_cast<std::int64_t>(*kind))) + ": " + in.Fault()};
    if (!reader.fault.empty())
        return {std::nullopt, std::string(KindName(static_cast<std::int64_t>(*kind))) + ": " + reader.fault};
    // Leftover bytes mean that the two sides disagree on the layout, even though each field read
    // so far did fit. Three spare bytes after a Ping give "Ping: 3 bytes after its end".
    if (!in.AtEnd())
        return {std::nullopt, std::string(KindName(static_cast<std::int64_t>(*kind))) + ": " +
                                  std::to_string(in.Remaining()) + " bytes after its end"};
    return {std::move(message), {}};
}

// Relies on protocolVersion being the first field that Hello visits, written as a plain value.
// Nothing after it is read, so later fields may differ freely; another kind of message, or input
// that ends too early, gives no version.
std::optional<std::int64_t> PeekHelloVersion(std::span<const std::uint8_t> bytes) {
    NetReader in(bytes);
    const auto kind = in.Unsigned();
    if (!kind || static_cast<std::int64_t>(*kind) != KindOf<Hello>()) return std::nullopt;
    const auto value = in.Value();
    if (!value) return std::nullopt;
    return value->AsInt();
}

}  // namespace engine::protocol
