/*
 * Converts NetValue trees to bytes and back, prints them readably and unpacks them into C++ types.
 * NetWriter puts down a kind byte and then the content, calling itself for the entries of arrays
 * and dicts. NetReader follows the same layout but holds the input to limits on size, depth and
 * number of values, and checks claimed lengths against the bytes that are left. Its first fault
 * sticks: Byte gives nothing from then on, which stops the reads built on it. The FromNet
 * functions at the end answer false for a value that does not fit and then leave their output as
 * it was.
 */
#include "engine/net/net_value.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace engine {

std::optional<bool> NetValue::AsBool() const {
    if (const bool* value = std::get_if<bool>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<std::int64_t> NetValue::AsInt() const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&storage_)) return *value;
    return std::nullopt;
}

// An integer passes as a number too, but not the other way round: AsInt gives nothing for a stored
// 3.0. Integers beyond 2^53 may be rounded on the way.
std::optional<double> NetValue::AsNumber() const {
    if (const double* value = std::get_if<double>(&storage_)) return *value;
    if (const std::int64_t* value = std::get_if<std::int64_t>(&storage_)) return static_cast<double>(*value);
    return std::nullopt;
}

std::optional<glm::vec2> NetValue::AsVec2() const {
    if (const glm::vec2* value = std::get_if<glm::vec2>(&storage_)) return *value;
    return std::nullopt;
}

namespace {

/// Texts come from peers: a line break or any other control byte in them must not start a new log line.
void AppendReadable(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so that an escape in the output cannot be confused
        // with the same characters in the text: a line feed becomes \x0a, a backslash \x5c.
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
}

// The limit is tested before each value and after each entry, which keeps a huge tree from being
// printed in full. The output can still run past it, so Describe makes the final cut.
void DescribeInto(const NetValue& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    switch (value.GetKind()) {
        case NetValue::Kind::null:
            out += "null";
            break;
        case NetValue::Kind::boolean:
            out += *value.AsBool() ? "true" : "false";
            break;
        case NetValue::Kind::integer:
            out += std::to_string(*value.AsInt());
            break;
        case NetValue::Kind::number:
            out += fmt::format("{}", *value.AsNumber());
            break;
        case NetValue::Kind::text: {
            const std::string& text = *value.AsText();
            out += '"';
            // The text is cut before it is escaped, and one byte can grow to four characters, so
            // this part alone may be longer than the limit.
            AppendReadable(out, text.size() > limit ? text.substr(0, limit) + "..." : text);
            out += '"';
            break;
        }
        case NetValue::Kind::bytes:
            out += fmt::format("<{} bytes>", value.AsBytes()->size());
            break;
        case NetValue::Kind::vec2:
            out += fmt::format("({}, {})", value.AsVec2()->x, value.AsVec2()->y);
            break;
        case NetValue::Kind::array: {
            out += '[';
            bool first = true;
            for (const NetValue& item : *value.AsArray()) {
                if (!first) out += ", ";
                first = false;
                DescribeInto(item, out, limit);
                if (out.size() > limit) break;
            }
            out += ']';
            break;
        }
        case NetValue::Kind::dict: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : *value.AsDict()) {
                if (!first) out += ", ";
                first = false;
                AppendReadable(out, key.size() > limit ? key.substr(0, limit) + "..." : key);
                out += ": ";
                DescribeInto(item, out, limit);
                if (out.size() > limit) break;
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string NetValue::Describe(std::size_t limit) const {
    std::string out;
    DescribeInto(*this, out, limit);
    // The dots come on top of the limit: a cut description is limit + 3 bytes long.
    if (out.size() > limit) out = out.substr(0, limit) + "...";
    return out;
}

// Writes seven bits per byte, lowest first, with the top bit set while more follow. 300 goes out
// as 0xac 0x02: its low seven bits are 0x2c, marked with 0x80, and 300 >> 7 is 2. Values below 128
// take one byte, the largest 64-bit value ten.
void NetWriter::Unsigned(std::uint64_t value) {
    while (value >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

// Moves the sign into the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Cast directly, -1 would be
// the largest 64-bit value and take ten bytes.
void NetWriter::Integer(std::int64_t value) {
    const auto raw = static_cast<std::uint64_t>(value);
    Unsigned((raw << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));  // zigzag: small magnitudes stay short
}

void NetWriter::Text(std::string_view text) {
    Unsigned(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

namespace {

// Writes the bytes of the value lowest first whatever the machine's own order, so that both ends
// agree: the float 1.0 goes out as 00 00 80 3f. ReadRaw is its counterpart.
template <class T>
void AppendRaw(NetBytes& bytes, T value) {
    const auto raw = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::little) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    } else {
        bytes.insert(bytes.end(), raw.rbegin(), raw.rend());
    }
}

}  // namespace

void NetWriter::Value(const NetValue& value) {
    // The enumerator's number is the tag on the wire, so renumbering Kind changes the format for
    // both ends.
    Byte(static_cast<std::uint8_t>(value.GetKind()));
    switch (value.GetKind()) {
        case NetValue::Kind::null:
            break;
        case NetValue::Kind::boolean:
            Byte(*value.AsBool() ? 1 : 0);
            break;
        case NetValue::Kind::integer:
            Integer(*value.AsInt());
            break;
        case NetValue::Kind::number:
            AppendRaw(bytes_, *value.AsNumber());
            break;
        case NetValue::Kind::text:
            Text(*value.AsText());
            break;
        case NetValue::Kind::bytes:
            Unsigned(value.AsBytes()->size());
            bytes_.insert(bytes_.end(), value.AsBytes()->begin(), value.AsBytes()->end());
            break;
        case NetValue::Kind::vec2:
            AppendRaw(bytes_, value.AsVec2()->x);
            AppendRaw(bytes_, value.AsVec2()->y);
            break;
        case NetValue::Kind::array:
            Unsigned(value.AsArray()->size());
            for (const NetValue& item : *value.AsArray()) Value(item);
            break;
        case NetValue::Kind::dict:
            Unsigned(value.AsDict()->size());
            for (const auto& [key, item] : *value.AsDict()) {
                Text(key);
                Value(item);
            }
            break;
    }
}

NetReader::NetReader(std::span<const std::uint8_t> bytes, NetLimits limits) : bytes_(bytes), limits_(limits) {
    // Nothing is thrown: an oversized message only marks the reader as failed, and the caller
    // learns of it at the first read.
    if (bytes_.size() > limits_.maxBytes) Fail(fmt::format("{} bytes, more than {}", bytes_.size(), limits_.maxBytes));
}

// Later faults are dropped because they tend to follow from the first. The false it returns lets a
// caller fail and return in one statement, as CountElement does.
bool NetReader::Fail(std::string fault) {
    if (!failed_) {
        failed_ = true;
        fault_ = fmt::format("{} (at byte {})", fault, position_);
    }
    return false;
}

// The count runs over the reader's whole life, nested entries included, so an array inside another
// gets no fresh budget. With a limit of 1000, the thousandth value passes and the next one fails.
bool NetReader::CountElement() {
    if (++elements_ > limits_.maxElements) return Fail(fmt::format("more than {} values", limits_.maxElements));
    return true;
}

std::optional<std::uint8_t> NetReader::Byte() {
    if (failed_) return std::nullopt;
    if (position_ >= bytes_.size()) {
        Fail("the message ends too early");
        return std::nullopt;
    }
    return bytes_[position_++];
}

std::optional<std::uint64_t> NetReader::Unsigned() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const auto byte = Byte();
        if (!byte) return std::nullopt;
        // The tenth byte comes at shift 63, where only one bit of the result is still free; the
        // shift would silently drop the other six, so they must be 0. Its continuation bit is not
        // part of this mask: if set, the loop runs out and the number is reported as too long.
        if (shift == 63 && (*byte & 0x7e)) {
            Fail("a number too large");
            return std::nullopt;
        }
        value |= std::uint64_t{*byte & 0x7fu} << shift;
        if (!(*byte & 0x80)) return value;
    }
    Fail("a number too long");
    return std::nullopt;
}

std::optional<std::int64_t> NetReader::Integer() {
    const auto raw = Unsigned();
    if (!raw) return std::nullopt;
    // Undoes the zigzag of NetWriter::Integer. The lowest bit is spread into a mask, as ~0 + 1 is
    // 0 and ~1 + 1 is all ones: 3 gives 1 with all its bits flipped, which is -2.
    return static_cast<std::int64_t>((*raw >> 1) ^ (~(*raw & 1) + 1));
}

std::optional<std::string> NetReader::Text() {
    const auto size = Unsigned();
    if (!size) return std::nullopt;
    // The size is compared with what is left instead of being added to the position, where a huge
    // claim could wrap around. It also has to pass before the string is allocated.
    if (*size > Remaining()) {
        Fail(fmt::format("a text of {} bytes with {} left", *size, Remaining()));
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), *size);
    position_ += *size;
    return text;
}

namespace {

template <class T>
bool ReadRaw(std::span<const std::uint8_t> bytes, std::size_t& position, T& out) {
    // Needs a position that is not past the end, as the subtraction would wrap otherwise. On false
    // neither the position nor `out` has changed, and naming the fault is left to the caller.
    if (bytes.size() - position < sizeof(T)) return false;
    std::array<std::uint8_t, sizeof(T)> raw;
    std::memcpy(raw.data(), bytes.data() + position, sizeof(T));
    if constexpr (std::endian::native != std::endian::little) std::reverse(raw.begin(), raw.end());
    out = std::bit_cast<T>(raw);
    position += sizeof(T);
    return true;
}

}  // namespace

std::optional<NetValue> NetReader::Value() { return ValueAt(0); }

// Reads one value together with all that it holds. A nullopt from any entry ends the containers
// around it too; the fault has been recorded by then, so they pass the failure on without a text
// of their own.
std::optional<NetValue> NetReader::ValueAt(std::size_t depth) {
    if (!CountElement()) return std::nullopt;
    const auto kind = Byte();
    if (!kind) return std::nullopt;
    switch (static_cast<NetValue::Kind>(*kind)) {
        case NetValue::Kind::null:
            return NetValue{};
        case NetValue::Kind::boolean: {
            const auto flag = Byte();
            if (!flag) return std::nullopt;
            if (*flag > 1) {
                Fail("a flag that is neither 0 nor 1");
                return std::nullopt;
            }
            return NetValue{*flag == 1};
        }
        case NetValue::Kind::integer: {
            const auto number = Integer();
            if (!number) return std::nullopt;
            return NetValue{*number};
        }
        case NetValue::Kind::number: {
            double number = 0;
            if (!ReadRaw(bytes_, position_, number)) {
                Fail("the message ends inside a number");
                return std::nullopt;
            }
            return NetValue{number};
        }
        case NetValue::Kind::text: {
            auto text = Text();
            if (!text) return std::nullopt;
            return NetValue{std::move(*text)};
        }
        case NetValue::Kind::bytes: {
            const auto size = Unsigned();
            if (!size) return std::nullopt;
            if (*size > Remaining()) {
                Fail(fmt::format("{} bytes with {} left", *size, Remaining()));
                return std::nullopt;
            }
            NetBytes data(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + *size));
            position_ += *size;
            return NetValue{std::move(data)};
        }
        case NetValue::Kind::vec2: {
            glm::vec2 vector{};
            if (!ReadRaw(bytes_, position_, vector.x) || !ReadRaw(bytes_, position_, vector.y)) {
                Fail("the message ends inside a vector");
                return std::nullopt;
            }
            return NetValue{vector};
        }
        case NetValue::Kind::array:
        case NetValue::Kind::dict: {
            // `depth` is the number of containers around this one. With a maxDepth of 2, [[1]] can
            // be read, while [[[1]]] fails at its innermost array. This also bounds the recursion.
            if (depth + 1 > limits_.maxDepth) {
                Fail(fmt::format("nested deeper than {}", limits_.maxDepth));
                return std::nullopt;
            }
            const auto count = Unsigned();
            if (!count) return std::nullopt;
            if (*count > Remaining()) {  // every entry takes a byte at least
                Fail(fmt::format("{} entries with {} bytes left", *count, Remaining()));
                return std::nullopt;
            }
            // CountElement has kept elements_ within the limit, so the subtraction cannot wrap.
            // With 1000 values allowed and 990 counted, this container among them, a claim of 11
            // entries fails here before the first is read.
            if (*count > limits_.maxElements - elements_) {
                Fail(fmt::format("{} entries, more than {} values", *count, limits_.maxElements));
                return std::nullopt;
            }
            if (static_cast<NetValue::Kind>(*kind) == NetValue::Kind::array) {
                NetArray array;
                // A count is only a claim until its entries have been read: arrays nested in each other could
                // otherwise each reserve room for the whole budget at once.
                array.reserve(std::min<std::uint64_t>(*count, 1024));
                for (std::uint64_t i = 0; i < *count; ++i) {
                    auto item = ValueAt(depth + 1);
                    if (!item) return std::nullopt;
                    array.push_back(std::move(*item));
                }
                return NetValue{std::move(array)};
            }
            NetDict dict;
            for (std::uint64_t i = 0; i < *count; ++i) {
                auto key = Text();
                if (!key) return std::nullopt;
                auto item = ValueAt(depth + 1);
                if (!item) return std::nullopt;
                // emplace does not overwrite, so a repeated key shows as false; the whole value is
                // refused instead of one of the two entries being picked.
                if (!dict.emplace(std::move(*key), std::move(*item)).second) {
                    Fail("a key given twice");
                    return std::nullopt;
                }
            }
            return NetValue{std::move(dict)};
        }
    }
    // Each case above returns, so only a byte that matches none of the kinds gets here.
    Fail(fmt::format("an unknown kind of value {}", *kind));
    return std::nullopt;
}

// Takes a boolean only: the integer 1 does not count as true.
bool NetCodec<bool>::FromNet(const NetValue& value, bool& out) {
    const auto flag = value.AsBool();
    if (!flag) return false;
    out = *flag;
    return true;
}

bool NetCodec<std::string>::FromNet(const NetValue& value, std::string& out) {
    const std::string* text = value.AsText();
    if (!text) return false;
    out = *text;
    return true;
}

bool NetCodec<NetBytes>::FromNet(const NetValue& value, NetBytes& out) {
    const NetBytes* bytes = value.AsBytes();
    if (!bytes) return false;
    out = *bytes;
    return true;
}

bool NetCodec<glm::vec2>::FromNet(const NetValue& value, glm::vec2& out) {
    const auto vector = value.AsVec2();
    if (!vector) return false;
    out = *vector;
    return true;
}

// Kind has a vec2 but nothing for three components, so these travel as an array of three entries.
NetValue NetCodec<glm::vec3>::ToNet(glm::vec3 value) { return NetArray{value.x, value.y, value.z}; }

// Accepts a vec2 as well and puts it at z 0: (4, 5) reads as (4, 5, 0). An array must have exactly
// three entries.
bool NetCodec<glm::vec3>::FromNet(const NetValue& value, glm::vec3& out) {
    if (const auto flat = value.AsVec2()) {
        out = {flat->x, flat->y, 0};
        return true;
    }
    const NetArray* array = value.AsArray();
    if (!array || array->size() != 3) return false;
    // Collected apart from `out`, so that a bad third entry does not leave the first two already
    // overwritten.
    glm::vec3 vector{};
    for (int i = 0; i < 3; ++i) {
        if (!NetCodec<float>::FromNet((*array)[static_cast<std::size_t>(i)], vector[i])) return false;
    }
    out = vector;
    return true;
}

// Copies the dict with all that it holds, so `out` does not depend on the life of `value`.
bool NetCodec<NetDict>::FromNet(const NetValue& value, NetDict& out) {
    const NetDict* dict = value.AsDict();
    if (!dict) return false;
    out = *dict;
    return true;
}

bool NetCodec<NetArray>::FromNet(const NetValue& value, NetArray& out) {
    const NetArray* array = value.AsArray();
    if (!array) return false;
    out = *array;
    return true;
}

}  // namespace engine
