#pragma once

#include "engine/scene/schema.h"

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
Color operator*(const Color& a, const Color& b);

/// Authored as "#RRGGBB[AA]", a colour name, or [r, g, b, a] from 0 to 1.
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& value, Color& field, FieldReader& reader);
};

}  // namespace engine
