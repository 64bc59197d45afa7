/*
 * Turns tagged UTF-8 text into runs of decoded characters that share one style. ParseRichText
 * scans for "<...>" and hands each candidate to OpenTags, whose stacks hold the values of the tags
 * now open and whose Style() reads their tops. Append then closes the stretch of plain text before
 * the tag, using the style from before the tag took effect. EscapeRichText and LiteralText serve
 * text whose tags must not act: one rewrites it for the parser, the other goes round the parser.
 */
#include "engine/render/text/rich_text.h"

#include "engine/render/text/utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr float kMaxLength = 10000;

// Sizes are compared first because std::equal reads as many characters of b as a has. The casts
// matter too: std::tolower is undefined for a negative char, which UTF-8 bytes can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// "24" or "150%": a positive, finite length; 0 too where it is allowed (a line of no height, on which the
/// next line is laid over it).
std::optional<TextLength> ParseLength(std::string_view text, bool allowZero = false) {
    TextLength length;
    if (!text.empty() && text.back() == '%') {
        length.percent = true;
        text.remove_suffix(1);
    }
    if (text.empty()) return std::nullopt;
    // The number must fill the whole text: "24" passes, while "24px" stops at "p" and is refused,
    // as is a lone "%", already empty by now.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length.value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", hence the finite check.
    if (!std::isfinite(length.value) || length.value < 0 || (length.value == 0 && !allowZero) ||
        length.value > kMaxLength)
        return std::nullopt;
    return length;
}

std::optional<TextAlign> ParseAlign(std::string_view text) {
    for (const auto& [align, name] : EnumNames<TextAlign>::values)
        if (SameIgnoringCase(text, name)) return align;
    return std::nullopt;
}

/// The open tags of each kind, innermost last.
struct OpenTags {
    std::vector<Color> colors;
    std::vector<TextLength> sizes;
    std::vector<TextAlign> aligns;
    std::vector<TextLength> lineHeights;
    // A count is enough for nested bold, which carries no value to restore.
    int bold = 0;

    TextStyle Style() const {
        TextStyle style;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        if (!aligns.empty()) style.align = aligns.back();
        if (!lineHeights.empty()) style.lineHeight = lineHeights.back();
        style.bold = bold > 0;
        return style;
    }

    /// Applies one tag's body (between "<" and ">"); false when it is not a tag of ours.
    bool Apply(std::string_view body) {
        if (!body.empty() && body.front() == '/') {
            const auto name = body.substr(1);
            // True even on an empty stack, so that a stray closing tag counts as handled and
            // vanishes from the text.
            auto pop = [](auto& stack) {
                if (!stack.empty()) stack.pop_back();
                return true;
            };
            if (SameIgnoringCase(name, "color")) return pop(colors);
            if (SameIgnoringCase(name, "size")) return pop(sizes);
            if (SameIgnoringCase(name, "align")) return pop(aligns);
            if (SameIgnoringCase(name, "line-height")) return pop(lineHeights);
            if (SameIgnoringCase(name, "b")) {
                // Held at 0, or a stray closing tag would cancel a later <b>.
                bold = std::max(0, bold - 1);
                return true;
            }
            return false;
        }
        if (SameIgnoringCase(body, "b")) {
            ++bold;
            return true;
        }
        const auto equals = body.find('=');
        if (equals == std::string_view::npos) return false;
        const auto name = body.substr(0, equals);
        const auto value = body.substr(equals + 1);
        // A value that did not parse leaves the stack as it was and makes Apply return false,
        // which keeps the tag visible as text.
        auto push = [](auto& stack, const auto& parsed) {
            if (!parsed) return false;
            stack.push_back(*parsed);
            return true;
        };
        if (SameIgnoringCase(name, "color")) return push(colors, Color::Parse(value));
        if (SameIgnoringCase(name, "size")) return push(sizes, ParseLength(value));
        if (SameIgnoringCase(name, "align")) return push(aligns, ParseAlign(value));
        if (SameIgnoringCase(name, "line-height")) return push(lineHeights, ParseLength(value, true));
        return false;
    }
};

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Neighbours of equal style are joined, so "a<lt>b" gives one run, "a<b", rather than three.
    if (runs.empty() || !(runs.back().style == style)) runs.push_back({{}, style});
    // Decoding piece by piece cannot split a character: pieces are cut only at "<" and ">", and no
    // byte of a multi-byte UTF-8 sequence equals either.
    runs.back().text += DecodeUtf8(text);
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    OpenTags open;
    std::size_t plainStart = 0, at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const auto close = text.find('>', at + 1);
        if (close == std::string_view::npos) break;
        const auto nextOpen = text.find('<', at + 1);
        if (nextOpen < close) {  // "a < b <b>": the first "<" is plain text
            at = nextOpen;
            continue;
        }
        // Taken ahead of Apply, which changes the open tags: the text before a tag must not get
        // the tag's style.
        const TextStyle before = open.Style();
        if (SameIgnoringCase(text.substr(at + 1, close - at - 1), "lt")) {
            Append(runs, text.substr(plainStart, at - plainStart), before);
            Append(runs, "<", before);
            plainStart = at = close + 1;
            continue;
        }
        if (!open.Apply(text.substr(at + 1, close - at - 1))) {
            // Only the search moves on; plainStart stays, so the unknown tag goes out with the
            // plain text around it.
            at = close + 1;
            continue;
        }
        Append(runs, text.substr(plainStart, at - plainStart), before);
        plainStart = at = close + 1;
    }
    Append(runs, text.substr(plainStart), open.Style());
    return runs;
}

std::string EscapeRichText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Only "<" needs replacing, since a ">" alone opens nothing. Even a typed "<lt>" survives:
        // it becomes "<lt>lt>", which parses back to "<lt>".
        if (c == '<')
            escaped += "<lt>";
        else
            escaped += c;
    }
    return escaped;
}

std::vector<TextRun> LiteralText(std::string_view text) {
    std::vector<TextRun> runs;
    Append(runs, text, {});
    return runs;
}

}  // namespace engine
