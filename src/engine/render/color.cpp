/*
 * Reads colours from text and JSON and blends them. A JSON string goes through Color::Parse(),
 * which takes a known name or hex digits after '#', while a JSON array gives the channels
 * directly. Hex digits are scaled so that full is 1; array values and the results of blending are
 * not clamped.
 */
#include "engine/render/color.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// Names must be in lower case, because Parse() lowers only the text it is given. The array size
// must be raised when an entry is added.
constexpr std::array<std::pair<std::string_view, Color>, 16> kNamed{{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"clear", {0, 0, 0, 0}},
}};

// Returns 0 to 15, or -1 for any other character. The cast to unsigned char is needed because
// std::tolower is undefined for most negative values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        for (const auto& [name, color] : kNamed) {
            if (name.size() != text.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i)
                same = name[i] == std::tolower(static_cast<unsigned char>(text[i]));
            if (same) return color;
        }
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::array<int, 8> digits{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is checked first, so a ninth digit fails before anything is written past the
        // array.
        if (i >= digits.size() || (digits[i] = HexDigit(text[i])) < 0) return std::nullopt;
    }
    // Joins two digits into one channel: "80" gives 8 * 16 + 0 = 128, about 0.502.
    auto pair = [&](int i) { return (digits[i] * 16 + digits[i + 1]) / 255.0f; };
    switch (text.size()) {
        case 3:
            // Multiplying by 17 repeats the digit, so the short form matches the long one: 8
            // becomes 136, the same as "88", and f becomes 255.
            return Color{digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1};
        case 4:
            return Color{digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f,
                         digits[3] * 17 / 255.0f};
        case 6:
            return Color{pair(0), pair(2), pair(4), 1};
        case 8:
            return Color{pair(0), pair(2), pair(4), pair(6)};
        default:
            return std::nullopt;
    }
}

// Alpha is blended like the other channels, and t is used as it comes: a value outside 0 to 1
// extrapolates beyond the two colours.
Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void FieldCodec<Color>::Read(const nlohmann::json& value, Color& field, FieldReader& reader) {
    if (value.is_string()) {
        auto parsed = Color::Parse(value.get<std::string>());
        // The dereference that follows relies on Fail() not returning.
        if (!parsed) reader.Fail("not a colour: \"" + value.get<std::string>() + "\"");
        field = *parsed;
        return;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Starting from ones makes a three-element array opaque: [1, 0.5, 0] becomes (1, 0.5, 0,
        // 1).
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) reader.Fail("expected a colour");
            parts[i] = value[i].get<float>();
        }
        field = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    reader.Fail("expected a colour: \"#RRGGBB\", a name or [r, g, b, a]");
}

}  // namespace engine
