/*
 * Checks how marked-up text becomes a list of runs, each with decoded characters and the style in
 * force there. ParseRichText reads tags, LiteralText takes the input as typed, and EscapeRichText
 * prepares foreign text for placing between real tags. Anything that is not a valid tag has to
 * come out as visible text, and a style value that no tag sets stays empty.
 */
#include "engine/render/text/rich_text.h"

#include "engine/render/text/utf8.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::TextAlign;
using engine::TextLength;
using engine::TextRun;

/// The runs as "text|colour" pieces, for short expectations.
std::vector<std::string> Colours(const std::vector<TextRun>& runs) {
    std::vector<std::string> pieces;
    for (const TextRun& run : runs) {
        std::string piece = engine::EncodeUtf8(run.text) + "|";
        // A run without a colour ends at the bar, as in "a|", which tells it apart from one that
        // was set to a colour.
        if (run.style.color) {
            const Color& c = *run.style.color;
            // Two decimals hide the rounding of hex values: 80 is 128 / 255 = 0.502 and prints as
            // 0.50.
            piece += fmt::format("{:.2f},{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b, c.a);
        }
        pieces.push_back(piece);
    }
    return pieces;
}

using Pieces = std::vector<std::string>;

TEST(RichText, ColourTagsNestAndAnOpenTagColoursTheRest) {
    // Closing the inner tag returns d to the outer red, and closing the outer one leaves e with no
    // colour at all.
    EXPECT_EQ(Colours(ParseRichText("a<color=red>b<color=#00FF0080>c</color>d</color>e")),
              (Pieces{"a|", "b|1.00,0.00,0.00,1.00", "c|0.00,1.00,0.00,0.50", "d|1.00,0.00,0.00,1.00", "e|"}));
    // As item descriptions write them: a value whose tag is never closed, then more text.
    EXPECT_EQ(Colours(ParseRichText("<color=green>Ammo\n<color=yellow>12</color>\nmore")),
              (Pieces{"Ammo\n|0.00,1.00,0.00,1.00", "12|1.00,0.92,0.02,1.00", "\nmore|0.00,1.00,0.00,1.00"}));
    // Tag names and colour names are matched without regard to case.
    EXPECT_EQ(Colours(ParseRichText("<COLOR=Red>x</Color>y")), (Pieces{"x|1.00,0.00,0.00,1.00", "y|"}));
    EXPECT_EQ(Colours(ParseRichText("<color=lime>x</color>")), (Pieces{"x|0.00,1.00,0.00,1.00"}));
    // The dropped tag does not split the text either: a and b stay in one run.
    EXPECT_EQ(Colours(ParseRichText("a</color>b")), (Pieces{"ab|"}));  // nothing to close: dropped
}

TEST(RichText, UnknownOrMalformedTagsStayAsWritten) {
    // The cases cover unknown tags and values, a colour of five hex digits, missing values, sizes
    // of zero, below zero and far too large, and loose angle brackets.
    const char* literal[] = {
        "<i>x</i>",    "<color=nosuch>x", "<color=#12345>x", "<color>x", "<size=0>x", "<size=-3>x", "<size=1e9>x",
        "<size=big>x", "<align=middle>x", "<line-height=>x", "a < b",    "a <b",      "<>x",        "x>y",
    };
    for (const char* text : literal) {
        const auto runs = ParseRichText(text);
        // The index below needs a run to exist, so the count is asserted first.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(engine::EncodeUtf8(runs[0].text), text);
        EXPECT_EQ(runs[0].style, engine::TextStyle{}) << text;
    }
    // A "<" that opens no tag does not swallow the tag after it.
    const auto runs = ParseRichText("1 < 2 <b>bold</b>");
    // The lone bracket stays in the first run, up to the space before the bold tag.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(engine::EncodeUtf8(runs[0].text), "1 < 2 ");
    EXPECT_TRUE(runs[1].style.bold);
}

TEST(RichText, SizeAlignLineHeightAndBold) {
    // Each kind of tag nests by itself: closing the line height leaves the alignment in force for
    // d.
    const auto runs = ParseRichText(
        "<size=150%>a<size=20>b</size></size><align=right><line-height=40>c</line-height><b>d</b></align>");
    ASSERT_EQ(runs.size(), 4u);
    // The flag marks a percentage: 150% is kept as written, and the layout turns it into a size.
    EXPECT_EQ(runs[0].style.size, (TextLength{150, true}));
    EXPECT_EQ(runs[1].style.size, (TextLength{20, false}));
    // With both sizes closed the value is empty rather than some default, so the size of the text
    // options applies again.
    EXPECT_EQ(runs[2].style.size, std::nullopt);
    EXPECT_EQ(runs[2].style.align, TextAlign::right);
    EXPECT_EQ(runs[2].style.lineHeight, (TextLength{40, false}));
    EXPECT_TRUE(runs[3].style.bold);
    EXPECT_EQ(runs[3].style.align, TextAlign::right);
    EXPECT_EQ(runs[3].style.lineHeight, std::nullopt);
}

TEST(RichText, LiteralModeShowsEverythingAsTyped) {
    const std::string typed = "<color=red>hi</color> <b>\xFF";
    // The stray last byte is decoded just as DecodeUtf8 does it, so literal mode changes how tags
    // are read, not how bytes are.
    const auto runs = engine::LiteralText(typed);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, engine::DecodeUtf8(typed));
    EXPECT_EQ(runs[0].style, engine::TextStyle{});
    // Empty input gives no run at all, not one empty run.
    EXPECT_TRUE(engine::LiteralText("").empty());
}

TEST(RichText, AnEscapedTextInsideTagsShowsAsTyped) {
    // The sample tries a complete tag pair, a name that looks like an escape, a closing tag with
    // no opening and a tag cut off at the end.
    const std::string typed = "<color=red>hi</color> <lt> </b><b";
    const auto runs = ParseRichText("<color=grey>(" + engine::EscapeRichText(typed) + ")</color>");
    // The runs are joined because escaping may split the text; only the sum and the colour matter.
    std::u32string shown;
    for (const TextRun& run : runs) {
        shown += run.text;
        EXPECT_EQ(run.style.color, Color::Parse("grey"));  // the peer's tags neither open nor close anything
    }
    EXPECT_EQ(engine::EncodeUtf8(shown), "(" + typed + ")");
}

TEST(RichText, InvalidBytesBecomeReplacementsAroundTags) {
    // The three bytes would form a euro sign if joined, but the tag parts them: E2 alone gives one
    // replacement, 82 and AC give one each.
    const auto runs = ParseRichText("\xE2<color=red>\x82\xAC");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, std::u32string(1, engine::kReplacementCharacter));
    EXPECT_EQ(runs[1].text, std::u32string(2, engine::kReplacementCharacter));
}

}  // namespace
