#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class NetValue;
using NetArray = std::vector<NetValue>;
/// Keys in order, so that the same dictionary always encodes to the same bytes.
using NetDict = std::map<std::string, NetValue, std::less<>>;
using NetBytes = std::vector<std::uint8_t>;

/// One value of what travels between the room service's peers: remote-call arguments, properties, streamed
/// state. Whole numbers and fractions are kept apart; a vector of two floats has its own kind because most
/// of what moves is positions.
class NetValue {
public:
    enum class Kind : std::uint8_t { null, boolean, integer, number, text, bytes, vec2, array, dict };

    NetValue() = default;
    NetValue(std::nullptr_t) {}
    NetValue(bool value) : storage_(value) {}
    NetValue(int value) : storage_(std::int64_t{value}) {}
    NetValue(std::int64_t value) : storage_(value) {}
    NetValue(float value) : storage_(double{value}) {}
    NetValue(double value) : storage_(value) {}
    NetValue(const char* value) : storage_(std::string(value)) {}
    NetValue(std::string value) : storage_(std::move(value)) {}
    NetValue(std::string_view value) : storage_(std::string(value)) {}
    NetValue(NetBytes value) : storage_(std::move(value)) {}
    NetValue(glm::vec2 value) : storage_(value) {}
    NetValue(NetArray value) : storage_(std::move(value)) {}
    NetValue(NetDict value) : storage_(std::move(value)) {}

    Kind GetKind() const { return static_cast<Kind>(storage_.index()); }
    bool IsNull() const { return GetKind() == Kind::null; }

    // Each answers nothing when the value is of another kind; a whole number also reads as a fraction.
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInt() const;
    std::optional<double> AsNumber() const;
    const std::string* AsText() const { return std::get_if<std::string>(&storage_); }
    const NetBytes* AsBytes() const { return std::get_if<NetBytes>(&storage_); }
    std::optional<glm::vec2> AsVec2() const;
    const NetArray* AsArray() const { return std::get_if<NetArray>(&storage_); }
    const NetDict* AsDict() const { return std::get_if<NetDict>(&storage_); }
    NetArray* AsArray() { return std::get_if<NetArray>(&storage_); }
    NetDict* AsDict() { return std::get_if<NetDict>(&storage_); }

    friend bool operator==(const NetValue&, const NetValue&) = default;

    /// A short readable form for log lines, cut after about the given length.
    std::string Describe(std::size_t limit = 80) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, NetBytes, glm::vec2, NetArray, NetDict>
        storage_;
};

/// What a decoder accepts; anything beyond it is refused, not cut.
struct NetLimits {
    std::size_t maxDepth = 16;          ///< arrays and dictionaries inside each other
    std::size_t maxElements = 1 << 16;  ///< values in one message, counted through every level
    std::size_t maxBytes = 1 << 20;     ///< the encoded size of one message
};

/// Appends the compact binary form of values to a buffer.
class NetWriter {
public:
    void Value(const NetValue& value);
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Unsigned(std::uint64_t value);
    void Integer(std::int64_t value);
    void Text(std::string_view text);

    const NetBytes& Bytes() const { return bytes_; }
    NetBytes Take() { return std::move(bytes_); }

private:
    NetBytes bytes_;
};

/// Reads what a NetWriter wrote from bytes that came from outside: every length is checked against what is
/// left before anything is allocated, and the first fault stops the reader for good.
class NetReader {
public:
    explicit NetReader(std::span<const std::uint8_t> bytes, NetLimits limits = {});

    std::optional<NetValue> Value();
    std::optional<std::uint8_t> Byte();
    std::optional<std::uint64_t> Unsigned();
    std::optional<std::int64_t> Integer();
    std::optional<std::string> Text();

    bool Failed() const { return failed_; }
    /// Why it stopped, for the log line.
    const std::string& Fault() const { return fault_; }
    bool AtEnd() const { return position_ == bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    std::optional<NetValue> ValueAt(std::size_t depth);
    bool Fail(std::string fault);
    bool CountElement();

    std::span<const std::uint8_t> bytes_;
    NetLimits limits_;
    std::size_t position_ = 0;
    std::size_t elements_ = 0;
    bool failed_ = false;
    std::string fault_;
};

/// How a C++ type travels as a NetValue, for typed remote-call handlers and streamed state. FromNet answers
/// false when the value is of another kind or out of the type's range.
template <class T, class Enable = void>
struct NetCodec;

template <>
struct NetCodec<bool> {
    static NetValue ToNet(bool value) { return value; }
    static bool FromNet(const NetValue& value, bool& out);
};
template <class T>
struct NetCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static NetValue ToNet(T value) { return static_cast<std::int64_t>(value); }
    static bool FromNet(const NetValue& value, T& out) {
        const auto number = value.AsInt();
        if (!number) return false;
        if constexpr (std::is_signed_v<T>) {
            if (*number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                *number > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return false;
        } else {
            if (*number < 0 || static_cast<std::uint64_t>(*number) > std::numeric_limits<T>::max()) return false;
        }
        out = static_cast<T>(*number);
        return true;
    }
};
template <class T>
struct NetCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static NetValue ToNet(T value) { return static_cast<double>(value); }
    static bool FromNet(const NetValue& value, T& out) {
        const auto number = value.AsNumber();
        if (!number) return false;
        if constexpr (sizeof(T) < sizeof(double)) {
            // Beyond the largest finite float, a double has no value to become (infinities and NaN do fit).
            if (std::abs(*number) > static_cast<double>(std::numeric_limits<T>::max()) && std::isfinite(*number))
                return false;
        }
        out = static_cast<T>(*number);
        return true;
    }
};
template <>
struct NetCodec<std::string> {
    static NetValue ToNet(const std::string& value) { return value; }
    static bool FromNet(const NetValue& value, std::string& out);
};
template <>
struct NetCodec<NetBytes> {
    static NetValue ToNet(const NetBytes& value) { return value; }
    static bool FromNet(const NetValue& value, NetBytes& out);
};
template <>
struct NetCodec<glm::vec2> {
    static NetValue ToNet(glm::vec2 value) { return value; }
    static bool FromNet(const NetValue& value, glm::vec2& out);
};
/// Three floats as an array; a two-float vector reads as one with z = 0.
template <>
struct NetCodec<glm::vec3> {
    static NetValue ToNet(glm::vec3 value);
    static bool FromNet(const NetValue& value, glm::vec3& out);
};
template <>
struct NetCodec<NetValue> {
    static NetValue ToNet(const NetValue& value) { return value; }
    static bool FromNet(const NetValue& value, NetValue& out) {
        out = value;
        return true;
    }
};
template <>
struct NetCodec<NetDict> {
    static NetValue ToNet(const NetDict& value) { return value; }
    static bool FromNet(const NetValue& value, NetDict& out);
};
template <>
struct NetCodec<NetArray> {
    static NetValue ToNet(const NetArray& value) { return value; }
    static bool FromNet(const NetValue& value, NetArray& out);
};
template <class T>
struct NetCodec<std::vector<T>, std::enable_if_t<!std::is_same_v<T, NetValue> && !std::is_same_v<T, std::uint8_t>>> {
    static NetValue ToNet(const std::vector<T>& values) {
        NetArray array;
        array.reserve(values.size());
        for (const T& value : values) array.push_back(NetCodec<T>::ToNet(value));
        return array;
    }
    static bool FromNet(const NetValue& value, std::vector<T>& out) {
        const NetArray* array = value.AsArray();
        if (!array) return false;
        out.clear();
        out.reserve(array->size());
        for (const NetValue& item : *array)
            if (!NetCodec<T>::FromNet(item, out.emplace_back())) return false;
        return true;
    }
};
template <class E>
struct NetCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static NetValue ToNet(E value) { return static_cast<std::int64_t>(value); }
    static bool FromNet(const NetValue& value, E& out) {
        std::underlying_type_t<E> raw{};
        if (!NetCodec<std::underlying_type_t<E>>::FromNet(value, raw)) return false;
        out = static_cast<E>(raw);
        return true;
    }
};

template <class T>
NetValue ToNet(const T& value) {
    return NetCodec<std::remove_cvref_t<T>>::ToNet(value);
}

}  // namespace engine
