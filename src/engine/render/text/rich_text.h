#pragma once

#include "engine/render/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { left, center, right };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<TextAlign, const char*> values[] = {
        {TextAlign::left, "left"}, {TextAlign::center, "center"}, {TextAlign::right, "right"}};
};

/// A length given in pixels or as a percentage of the text's own value.
struct TextLength {
    float value = 0;
    bool percent = false;

    float Resolve(float own) const { return percent ? own * value / 100 : value; }
    friend bool operator==(const TextLength&, const TextLength&) = default;
};

/// What the tags around a stretch of text set; what they leave unset follows the text's own settings.
struct TextStyle {
    std::optional<Color> color;
    std::optional<TextLength> size;        ///< of the text's size
    std::optional<TextAlign> align;        ///< of the lines that start in it
    std::optional<TextLength> lineHeight;  ///< of the font's own line height, for the lines that start in it
    bool bold = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

/// Reads the tags <color=NAME|#RGB|#RRGGBB|#RRGGBBAA>, <size=N|N%>, <align=left|center|right>,
/// <line-height=N|N%> (0 lays the next line over the lines that start in it) and <b>, each closed by its </...> tag;
/// tag names ignore case. Tags nest; a closing tag ends the innermost open one of its kind, and a tag left open lasts
/// to the end. A tag that is unknown or has a bad value stays in the text as written; a closing tag with nothing to
/// close is dropped. <lt> stands for a "<" that opens no tag.
std::vector<TextRun> ParseRichText(std::string_view text);

/// The text with every "<" written as <lt>, so that a text of someone else's shows as typed inside rich text.
std::string EscapeRichText(std::string_view text);

/// The text exactly as typed, tags and all: for what players write.
std::vector<TextRun> LiteralText(std::string_view text);

}  // namespace engine
