/*
 * Places styled runs as lines of glyph quads, y down from the top-left corner of the layout.
 * Layouter does it in three passes: Flatten resolves each character's size, advance and kerning,
 * BreakLines cuts the list into index ranges, and Place measures and aligns those ranges and
 * stacks them. LayoutText also rasterises and emits quads, while MeasureText and ShrinkToFit run
 * the same passes without them, so their sizes agree with what is drawn. ShrinkToFit lays the text
 * out repeatedly to search for a size.
 */
#include "engine/render/text/text_layout.h"

#include "engine/render/text/font.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSlack = 0.01f;  // what float sums may overshoot a width by

/// One character with what its style resolves to.
struct Item {
    char32_t character = 0;
    // Points into the caller's runs, which must stay alive and unmoved until Run returns.
    const TextStyle* style = nullptr;
    int size = 0;
    bool bold = false;
    float advance = 0;
    float kerning = 0;     ///< with the character before it, when both stand on one line
    bool visible = false;  ///< has a glyph (spaces and control characters have none)
};

// A no-break space (U+00A0) is not listed, so it counts as visible and offers no place to break a
// line.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

/// Control and invisible formatting characters take no room and draw nothing.
bool IsIgnored(char32_t c) {
    return (c < 0x20 && c != U'\n' && c != U'\t') || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           c == 0xFEFF;
}

// For one Run only: the passes append to the members, and Run moves the result out. Font and
// options are held by reference, so a temporary TextOptions is good only within the expression
// that also calls Run.
class Layouter {
public:
    Layouter(const Font& font, const TextOptions& options, bool rasterise)
        : font_(font), options_(options), rasterise_(rasterise), baseSize_(Font::ClampSize(options.size)) {}

    TextLayout Run(const std::vector<TextRun>& runs) {
        Flatten(runs);
        BreakLines();
        Place();
        return std::move(layout_);
    }

private:
    int SizeOf(const TextStyle& style) const {
        if (!style.size) return baseSize_;
        // A percentage follows baseSize_, which ShrinkToFit has already reduced; a pixel size does
        // not, so tagScale shrinks it instead. Scaling both would shrink percentages twice.
        const float scale = style.size->percent ? 1.0f : options_.tagScale;
        return Font::ClampSize(style.size->Resolve(static_cast<float>(baseSize_)) * scale);
    }

    // All runs go into one list, so kerning and line breaks work across tag boundaries: a word
    // with one coloured letter is still one word.
    void Flatten(const std::vector<TextRun>& runs) {
        for (const TextRun& run : runs) {
            const int size = SizeOf(run.style);
            const bool bold = options_.bold || run.style.bold;
            for (char32_t c : run.text) {
                // Dropped before it is stored, so the characters on either side become neighbours
                // and can still be kerned.
                if (IsIgnored(c)) continue;
                Item item{c, &run.style, size, bold};
                if (c != U'\n') {
                    const char32_t shown = c == U'\t' ? U' ' : c;
                    // A tab is as wide as four spaces, with no tab stops.
                    item.advance = font_.Find(shown, size, bold).advance * (c == U'\t' ? 4.0f : 1.0f);
                    item.visible = !IsSpace(c);
                    const Item* previous = items_.empty() ? nullptr : &items_.back();
                    if (previous && previous->visible && item.visible && previous->size == size &&
                        previous->bold == bold)
                        item.kerning = font_.Kerning(previous->character, c, size, bold);
                }
                // A newline is stored too, with no advance; its size and style give an empty line
                // its height and alignment.
                items_.push_back(item);
            }
        }
    }

    /// Splits the items into lines: [start, end) each, the newline that ends one left out.
    void BreakLines() {
        const bool wraps = options_.width > 0;
        if (items_.empty()) return;  // no text, no lines
        std::size_t start = 0;
        // The end itself is a valid start: "a\n" leaves start at 2 with two items, which yields a
        // second, empty line. Text that ends without a newline sets next one past that and stops
        // the loop.
        while (start <= items_.size()) {
            float pen = 0;
            std::size_t breakAfterSpace = start;  // a line may end after a space
            std::size_t i = start;
            std::size_t end = items_.size(), next = items_.size() + 1;
            for (; i < items_.size(); ++i) {
                const Item& item = items_[i];
                if (item.character == U'\n') {
                    end = i;
                    next = i + 1;
                    break;
                }
                const float advance = item.advance + (i > start ? item.kerning : 0);
                // Spaces never overflow, they hang past the edge. Requiring i > start keeps at
                // least one character on each line, without which a glyph wider than the box would
                // loop forever.
                if (wraps && item.visible && i > start && pen + advance > options_.width + kSlack) {
                    // With width 50 and 10 per character, "abc defg" overflows at "e" and goes
                    // back to the index after the space, giving "abc " and "defg". "abcdefg" has
                    // no such index and is cut before "f".
                    if (breakAfterSpace > start) {
                        end = next = breakAfterSpace;
                    } else {
                        end = next = i;
                        layout_.wordsCut = true;
                    }
                    break;
                }
                pen += advance;
                if (IsSpace(item.character)) breakAfterSpace = i + 1;
            }
            lines_.emplace_back(start, end);
            start = next;
        }
    }

    // The first item of a line has no kerning, its neighbour being on the line above. BreakLines
    // and AddQuads apply the same rule; if they differed, the glyphs would not match the measured
    // width.
    float Advance(std::size_t i, std::size_t lineStart) const {
        return items_[i].advance + (i > lineStart ? items_[i].kerning : 0);
    }

    void Place() {
        const Font::LineMetrics base = font_.Metrics(baseSize_, options_.bold);
        std::vector<float> widths;
        for (const auto& [start, end] : lines_) {
            float pen = 0, width = 0;
            for (std::size_t i = start; i < end; ++i) {
                pen += Advance(i, start);
                // Trailing spaces advance the pen but not the width, so they do not push centred
                // or right-aligned text aside.
                if (items_[i].visible) width = pen;
            }
            widths.push_back(width);
            layout_.width = std::max(layout_.width, width);
        }
        // Without a wrap width, lines are aligned within the widest one, which is why all widths
        // are measured first.
        const float boxWidth = options_.width > 0 ? options_.width : layout_.width;

        float top = 0;
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            const auto [start, end] = lines_[n];
            // The style where the line starts: its first item, or the newline of an empty line.
            const TextStyle* style = start < items_.size() ? items_[start].style : nullptr;
            float ascent = 0, descent = 0, natural = 0;
            auto include = [&](int size, bool bold) {
                const Font::LineMetrics metrics = font_.Metrics(size, bold);
                ascent = std::max(ascent, metrics.ascent);
                descent = std::max(descent, metrics.descent);
                natural = std::max(natural, metrics.lineHeight);
            };
            // With no items to measure, an empty line takes its height from its newline, or from
            // the base font after a final newline.
            if (start == end) {
                if (style)
                    include(items_[start].size, items_[start].bold);
                else
                    include(baseSize_, options_.bold);
            }
            for (std::size_t i = start; i < end; ++i) include(items_[i].size, items_[i].bold);

            TextLine line;
            line.top = top;
            line.width = widths[n];
            line.height = natural * options_.lineSpacing;
            if (style && style->lineHeight) {
                const float scale = style->lineHeight->percent ? 1.0f : options_.tagScale;
                // Replaces the natural height and lineSpacing alike: 150% of a base line height of
                // 20 gives 30, whatever the sizes on the line.
                line.height = style->lineHeight->Resolve(base.lineHeight) * scale;
            }
            // Depends on the ascent and not on line.height, so a line of height 0 still draws in
            // full and the next one starts at the same top.
            line.baseline = top + ascent;
            const TextAlign align = style && style->align ? *style->align : options_.align;
            if (align == TextAlign::center) line.x = (boxWidth - line.width) / 2;
            if (align == TextAlign::right) line.x = boxWidth - line.width;
            line.firstQuad = layout_.quads.size();
            if (rasterise_) AddQuads(line, start, end);
            line.quadCount = layout_.quads.size() - line.firstQuad;
            layout_.lines.push_back(line);
            top += line.height;
        }
        layout_.height = top;
    }

    void AddQuads(const TextLine& line, std::size_t start, std::size_t end) {
        float pen = line.x;
        for (std::size_t i = start; i < end; ++i) {
            const Item& item = items_[i];
            pen += i > start ? item.kerning : 0;
            if (item.visible) {
                const Font::Glyph& glyph = font_.Rasterise(item.character, item.size, item.bold);
                // A glyph without an image adds no quad, but the pen still moves on, so the
                // characters after it keep their places.
                if (glyph.hasImage) {
                    GlyphQuad quad;
                    quad.atlasX = glyph.atlasX;
                    quad.atlasY = glyph.atlasY;
                    quad.atlasWidth = glyph.width;
                    quad.atlasHeight = glyph.height;
                    quad.x = pen + glyph.left;
                    quad.y = line.baseline - glyph.top;
                    quad.width = static_cast<float>(glyph.width);
                    quad.height = static_cast<float>(glyph.height);
                    // A colour tag replaces the colour but keeps the text's own opacity as a
                    // factor, so fading the text fades its tagged parts as well.
                    quad.color = item.style->color
                                     ? item.style->color->WithAlpha(item.style->color->a * options_.color.a)
                                     : options_.color;
                    layout_.quads.push_back(quad);
                }
            }
            pen += item.advance;
        }
    }

    const Font& font_;
    const TextOptions& options_;
    bool rasterise_;
    int baseSize_;
    std::vector<Item> items_;
    std::vector<std::pair<std::size_t, std::size_t>> lines_;
    TextLayout layout_;
};

}  // namespace

TextLayout LayoutText(const Font& font, const std::vector<TextRun>& runs, const TextOptions& options) {
    return Layouter(font, options, true).Run(runs);
}

glm::vec2 MeasureText(const Font& font, const std::vector<TextRun>& runs, const TextOptions& options) {
    const TextLayout layout = Layouter(font, options, false).Run(runs);
    return {layout.width, layout.height};
}

TextOptions ShrinkToFit(const Font& font, const std::vector<TextRun>& runs, const TextOptions& options, glm::vec2 box,
                        int minSize, bool wrap) {
    const int wanted = Font::ClampSize(options.size);
    // A minimum above the wanted size is lowered to it, so the result never exceeds what was asked
    // for.
    minSize = std::clamp(minSize, Font::kMinSize, wanted);
    auto at = [&](int size) {
        TextOptions sized = options;
        sized.width = wrap ? box.x : 0;
        sized.size = static_cast<float>(size);
        // Pixel lengths in tags shrink in step with the text: going from 40 to 20 halves tagScale,
        // and <size=30> comes out as 15.
        sized.tagScale = options.tagScale * static_cast<float>(size) / static_cast<float>(wanted);
        return sized;
    };
    auto fits = [&](int size) {
        const TextLayout layout = Layouter(font, at(size), false).Run(runs);
        // A cut word counts as not fitting, even if the lines would fit the box. A box width of 0
        // or less sets no limit on width.
        return !layout.wordsCut && layout.height <= box.y + kSlack && (box.x <= 0 || layout.width <= box.x + kSlack);
    };
    // The largest size that fits, by halving: a smaller text never needs more room.
    int low = minSize, high = wanted;
    if (fits(high)) return at(high);
    // From here high is known not to fit. With 10 to 40 and 23 the largest that fits, the sizes
    // tried are 25, 17, 21, 23 and 24, which leaves low at 23.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    // If no tried size fitted, this is minSize, which was never tested itself, so the text may
    // still overflow the box.
    return at(low);
}

}  // namespace engine
