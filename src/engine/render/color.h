#pragma once

#include "engine/scene/schema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour of four floats from 0 to 1: red, green, blue and alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// "#RGB", "#RRGGBB", "#RRGGBBAA" or a name ("red", "green", "lime", "yellow", "white", ...); nothing when unknown.
    static std::optional<Color> Parse(std::string_view text);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

Color Lerp(const Color& from, const Color& to, float t);
/// A channel from 0 to 1 as a byte, rounded to the nearest with halves up (outside 0 to 1, and not a number,
/// held to the nearer end, or 0). Without a call to the library: every vertex of every draw asks it four times.
inline std::uint8_t ChannelByte(float value) {
    const float scaled = (value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f) * 255.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
Color operator*(const Color& a, const Color& b);

/// Authored as "#RRGGBB[AA]", a colour name, or [r, g, b, a] from 0 to 1.
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& value, Color& field, FieldReader& reader);
};

}  // namespace engine
