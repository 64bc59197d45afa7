/*
 * Checks how runs of text become positioned glyph quads grouped into lines. LayoutText wraps,
 * aligns and stacks the lines, MeasureText gives the same extent without drawing glyphs, and
 * ShrinkToFit searches for a size at which the layout fits a box. Widths are mostly measured from
 * the real font first and then used as limits, so the expectations do not depend on exact letter
 * widths.
 */
#include "engine/render/text/text_layout.h"

#include "engine/render/text/font.h"
#include "engine/render/text/test_font.h"

#include <gtest/gtest.h>

namespace {

using engine::LayoutText;
using engine::LiteralText;
using engine::MeasureText;
using engine::ParseRichText;
using engine::TextOptions;
using testing_support::GameFont;

// A width of 0 means no limit, so lines then end only at line breaks.
TextOptions Options(float size = 32, float width = 0) {
    TextOptions options;
    options.size = size;
    options.width = width;
    return options;
}

// Measures without a width limit, so the result is the length of the text on a single line.
float Width(std::string_view text, float size = 32) {
    return MeasureText(GameFont(), LiteralText(text), Options(size)).x;
}

std::vector<std::size_t> QuadsPerLine(const engine::TextLayout& layout) {
    std::vector<std::size_t> counts;
    for (const auto& line : layout.lines) counts.push_back(line.quadCount);
    return counts;
}

using Counts = std::vector<std::size_t>;

TEST(TextLayout, WrapsAtSpacesIntoTheWidth) {
    const float twoWords = Width("aaa aaa");
    struct Case {
        const char* name;
        std::string text;
        float width;
        Counts quads;
        bool cut;
    };
    // The three middle widths pin the boundary: a line exactly as wide as the limit stays whole,
    // and one unit less sends the second word down. Spaces at a break may hang past the limit. A
    // word is cut only when it does not fit a line by itself, and then each line takes at least
    // one letter.
    const Case cases[] = {
        {"no width: one line", "aaa aaa aaa", 0, {9}, false},
        {"two words fit", "aaa aaa aaa", twoWords + 1, {6, 3}, false},
        {"exactly two words", "aaa aaa aaa", twoWords, {6, 3}, false},
        {"just under two words", "aaa aaa aaa", twoWords - 1, {3, 3, 3}, false},
        {"spaces hang at the break", "aaa      aaa", Width("aaa") + 1, {3, 3}, false},
        {"line breaks kept", "aaa\n\naaa", 0, {3, 0, 3}, false},
        {"long word cut", "abcdefghij", Width("abcd") + 1, {4, 4, 2}, true},
        {"narrower than a letter", "ab", 1, {1, 1}, true},
    };
    for (const Case& test : cases) {
        const auto layout = LayoutText(GameFont(), LiteralText(test.text), Options(32, test.width));
        EXPECT_EQ(QuadsPerLine(layout), test.quads) << test.name;
        EXPECT_EQ(layout.wordsCut, test.cut) << test.name;
        // Widths 0 and 1 are left out: the first sets no limit, and in the second a single letter
        // is already wider than the line.
        for (const auto& line : layout.lines)
            if (test.width > 1) {
                EXPECT_LE(line.width, test.width + 0.01f) << test.name;
            }
    }
    // Empty text has no lines, whereas an empty line between two breaks counts as a line with no
    // quads.
    EXPECT_TRUE(LayoutText(GameFont(), LiteralText(""), Options()).lines.empty());
}

TEST(TextLayout, LinesStackAndAlignWithinTheWidth) {
    const engine::Font::LineMetrics metrics = GameFont().Metrics(32);
    auto options = Options(32, 400);
    options.align = engine::TextAlign::center;
    const auto layout = LayoutText(
        GameFont(), ParseRichText("mid\n<align=right>rest\n<align=left><line-height=50%>left\nlast"), options);
    ASSERT_EQ(layout.lines.size(), 4u);
    const auto& lines = layout.lines;
    // Centring comes from the options; the tags on the later lines override it.
    EXPECT_FLOAT_EQ(lines[0].x, (400 - lines[0].width) / 2);
    EXPECT_FLOAT_EQ(lines[1].x, 400 - lines[1].width);
    EXPECT_FLOAT_EQ(lines[2].x, 0);
    EXPECT_FLOAT_EQ(lines[1].top, metrics.lineHeight);
    // The percentage is taken of the font's own line height, and the shorter line brings the next
    // one up by as much.
    EXPECT_FLOAT_EQ(lines[2].height, metrics.lineHeight / 2);
    EXPECT_FLOAT_EQ(lines[3].top, lines[2].top + metrics.lineHeight / 2);
    EXPECT_FLOAT_EQ(lines[0].baseline, metrics.ascent);
    EXPECT_FLOAT_EQ(layout.height, lines[3].top + lines[3].height);
    options.lineSpacing = 1.5f;
    const auto spaced = LayoutText(GameFont(), ParseRichText("a\nb<line-height=20>\nc"), options);
    // The spacing multiplies the height of each line: b starts at 1.5 line heights and c at 3, so
    // b keeps its full height although the tag for 20 stands before its end.
    EXPECT_FLOAT_EQ(spaced.lines[1].top, metrics.lineHeight * 1.5f);
    EXPECT_FLOAT_EQ(spaced.lines[2].top, metrics.lineHeight * 3);  // the tag opened inside line b
    // A line of no height: the next one is laid over it, a label on the left and its value on the right.
    const auto pair = LayoutText(
        GameFont(), ParseRichText("<line-height=0><align=left>Luck:\n</line-height><align=right>5\n"), options);
    // Zero height stays zero under the spacing of 1.5 that the options still carry.
    EXPECT_FLOAT_EQ(pair.lines[1].top, 0);
    EXPECT_FLOAT_EQ(pair.lines[1].x, 400 - pair.lines[1].width);
    EXPECT_FLOAT_EQ(pair.lines[0].x, 0);

    // Glyphs sit on their line: their bottoms near the baseline, inside the aligned extent.
    for (const auto& line : lines)
        for (std::size_t i = line.firstQuad; i < line.firstQuad + line.quadCount; ++i) {
            // The quads of all lines lie in one array, and each line names its part by first index
            // and count.
            const auto& quad = layout.quads[i];
            EXPECT_GE(quad.x, line.x - 2);
            EXPECT_LE(quad.x + quad.width, line.x + line.width + 2);
            // This holds because no letter in these words goes below the baseline; a p or g would
            // hang lower and fail.
            EXPECT_NEAR(quad.y + quad.height, line.baseline, 2);
        }
}

TEST(TextLayout, TagsColourAndSizeTheGlyphs) {
    auto options = Options(20);
    options.color = engine::Color::White().WithAlpha(0.5f);
    const auto layout =
        LayoutText(GameFont(), ParseRichText("H<color=#FF000080>H<size=200%>H</size></color><size=40>H"), options);
    ASSERT_EQ(layout.quads.size(), 4u);
    const auto& q = layout.quads;
    EXPECT_EQ(q[0].color, options.color);
    // The alpha of the tag and of the options multiply: 128 / 255 * 0.5 is about 0.25.
    EXPECT_EQ(q[1].color, (engine::Color{1, 0, 0, 128 / 255.0f * 0.5f}));  // the text's alpha still fades it
    // The nested 200% is taken of the base size 20, giving 40, the same size as the plain tag on
    // the last letter.
    EXPECT_NEAR(q[2].height, 2 * q[1].height, 2);
    EXPECT_EQ(q[3].height, q[2].height);
    EXPECT_EQ(q[3].color, options.color);
    EXPECT_GT(q[1].x, q[0].x);
    // The bigger glyphs share the baseline and make the line taller.
    EXPECT_NEAR(q[0].y + q[0].height, q[2].y + q[2].height, 1);
    // The line takes its height from the largest size on it, 40, and not from the base size.
    EXPECT_FLOAT_EQ(layout.lines[0].height, GameFont().Metrics(40).lineHeight);
}

TEST(TextLayout, MeasuringRasterisesNothingAndMatchesTheLayout) {
    // A font of its own is needed: in the shared one these glyphs might be drawn already, and the
    // version would then not rise at the layout.
    engine::Font font(engine::Font::DefaultFiles(std::filesystem::path(GREYFEN_CONTENT_DIR) / "fonts"));
    const auto runs = ParseRichText("Цена <color=yellow>250 ฿</color> и 3 Ⓝ, долго и подробно");
    const auto version = font.AtlasVersion();
    // Measuring has to come first, since a layout before it would already have filled the atlas.
    const glm::vec2 size = MeasureText(font, runs, Options(28, 200));
    EXPECT_EQ(font.AtlasVersion(), version);
    const auto layout = LayoutText(font, runs, Options(28, 200));
    EXPECT_GT(font.AtlasVersion(), version);
    // The comparison is exact, so measuring and laying out have to arrive at the very same
    // numbers, wrapping included.
    EXPECT_EQ(size, glm::vec2(layout.width, layout.height));
    EXPECT_GT(layout.lines.size(), 1u);
}

TEST(TextLayout, InvalidAndInvisibleCharactersNeverBreakIt) {
    // FF and C0 cannot occur in valid UTF-8, so each becomes a replacement. The control character,
    // the carriage return and the zero-width space E2 80 8B draw nothing and start no new line.
    const auto layout = LayoutText(GameFont(), ParseRichText("a\xFF\xC0<b>\x01\r\xE2\x80\x8B</b>z"), Options());
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.quads.size(), 4u);  // a, two replacements, z
}

TEST(TextLayout, ShrinkToFitFindsTheLargestSizeThatFits) {
    const auto runs = ParseRichText("A rather long description that needs <size=40>several</size> lines");
    const glm::vec2 box(300, 120);
    auto fitsAt = [&](float size) {
        auto options = Options(size, box.x);
        // Tagged sizes have to shrink with the text: at size 24 the scale is 0.5 and the tagged 40
        // becomes 20.
        options.tagScale = size / 48;
        const auto layout = LayoutText(GameFont(), runs, options);
        // The cut words are tested separately, because a word cut into pieces can satisfy both
        // width and height.
        return !layout.wordsCut && layout.width <= box.x && layout.height <= box.y;
    };
    const TextOptions fitted = engine::ShrinkToFit(GameFont(), runs, Options(48), box);
    EXPECT_LT(fitted.size, 48);
    EXPECT_EQ(fitted.width, box.x);
    EXPECT_FLOAT_EQ(fitted.tagScale, fitted.size / 48);
    EXPECT_TRUE(fitsAt(fitted.size));
    // One unit more must fail, which shows that the search did not stop too early.
    EXPECT_FALSE(fitsAt(fitted.size + 1));

    // Text that already fits keeps its size and is not enlarged to fill the box.
    EXPECT_EQ(engine::ShrinkToFit(GameFont(), LiteralText("short"), Options(48), box).size, 48);
    // The last argument is the smallest size allowed; it is returned even though the text is still
    // too tall for a height of 1.
    EXPECT_EQ(engine::ShrinkToFit(GameFont(), runs, Options(48), {300, 1}, 10).size, 10);  // nothing fits
    // A word that cannot fit whole is a reason to shrink, not to cut it.
    const TextOptions word = engine::ShrinkToFit(GameFont(), LiteralText("Unbreakable"), Options(48), {100, 200});
    // The returned options carry the width of the box, so this layout wraps just as the fitting
    // did.
    EXPECT_FALSE(LayoutText(GameFont(), LiteralText("Unbreakable"), word).wordsCut);

    // Without wrap a label that would fit on two lines shrinks onto one.
    const auto label = LiteralText("Promo code");
    // The box is a fifth narrower than the label at full size, so the label must either wrap or
    // shrink.
    const glm::vec2 twoLines(Width("Promo code", 48) * 0.8f, 130);
    // With wrapping allowed the label takes more than one line, which proves that the box tells
    // the two modes apart.
    ASSERT_GT(LayoutText(GameFont(), label, engine::ShrinkToFit(GameFont(), label, Options(48), twoLines)).lines.size(),
              1u);
    const TextOptions single = engine::ShrinkToFit(GameFont(), label, Options(48), twoLines, 1, false);
    // A width of 0 in the result keeps a later layout from wrapping the label again, so the fit
    // shows only in the size.
    EXPECT_EQ(single.width, 0);
    const auto line = LayoutText(GameFont(), label, single);
    EXPECT_EQ(line.lines.size(), 1u);
    EXPECT_LE(line.width, twoLines.x + 1);
    EXPECT_LT(single.size, 48);
}

}  // namespace
