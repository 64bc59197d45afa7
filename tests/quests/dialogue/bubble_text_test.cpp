/*
 * Pins down the text rules of the dialogue bubbles: cutting to a limit of characters, breaking
 * into lines, and turning a received duration into whole seconds. The first test passes the result
 * of Cut on to InsertLineBreaks, and the others mostly run tables of cases through a single
 * function. No state is shared between the tests, and a mismatch in a table prints the input that
 * caused it.
 */
#include "quests/dialogue/bubble_text.h"
#include "quests/dialogue/dialogue_bubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using namespace bubble_text;

// A line feed at the very end adds no empty last entry, so a trailing break does not show in the
// number of lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The alphabet repeats, so a piece taken from the wrong place is noticed: index 90 holds 'm', as
// 90 % 26 is 12.
std::string Letters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(BubbleText, ALongTextIsCutAfterItsHundredthCharacterAndBrokenIntoLinesOfThirty) {
    const std::string cut = Cut(Letters(150), 100);
    EXPECT_EQ(cut, Letters(100) + "...");
    const auto lines = Lines(InsertLineBreaks(cut, kLineLength));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 30u);
    EXPECT_EQ(lines[1].size(), 30u);
    EXPECT_EQ(lines[2].size(), 30u);
    // The dots come on top of the limit: 103 characters fill three lines of 30 and leave 13, the
    // last ten letters and the dots.
    EXPECT_EQ(lines[3], Letters(100).substr(90) + "...");
}

TEST(BubbleText, CutsAndBreaksCountCharactersNotBytesAndLeaveNoBreakAtTheEnd) {
    struct Case {
        std::string text;
        int max;
        std::string cut;
    };
    const std::string ruble = "\xE2\x82\xBD";  // three bytes, one character
    const std::vector<Case> cases = {
        {Letters(100), 100, Letters(100)},  // exactly the limit: whole
        {"", 100, ""},
        {ruble + ruble + ruble, 2, ruble + ruble + "..."},
        {"abc", 0, "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(Cut(c.text, c.max), c.cut) << c.text;

    // Sixty characters are exactly two full lines, so there is one break between them and none
    // after the second.
    EXPECT_EQ(InsertLineBreaks(Letters(60), 30), Letters(30) + "\n" + Letters(60).substr(30));
    EXPECT_EQ(InsertLineBreaks(Letters(30), 30), Letters(30));
    std::string rubles;
    for (int i = 0; i < 4; ++i) rubles += ruble;
    EXPECT_EQ(InsertLineBreaks(rubles, 3), ruble + ruble + ruble + "\n" + ruble);
    EXPECT_EQ(InsertLineBreaks("unchanged", 0), "unchanged");  // and a warning
    EXPECT_EQ(InsertLineBreaks("unchanged", -4), "unchanged");
}

TEST(BubbleText, AFullLineBreaksAtItsLastSpaceSoThatNoWordIsSplit) {
    struct Case {
        std::string text;
        int length;
        std::string broken;
    };
    // In the first row the thirtieth character is the "c" of "cure.", so the break goes back to
    // the space before it and takes that space's place.
    const std::vector<Case> cases = {
        {"Too much radiation. I need a cure.", 30, "Too much radiation. I need a\ncure."},
        {"one two three", 7, "one two\nthree"},  // the space at the end of a full line breaks it
        {"ab cdefghij", 4, "ab\ncdef\nghij"},    // a word longer than a line is split where it ends
        {"abcd\nef gh", 4, "abcd\nef\ngh"},      // a line break of the text starts a new line
        {"\xC3\xB1o\xC3\xB1o \xC3\xB1u", 4, "\xC3\xB1o\xC3\xB1o\n\xC3\xB1u"},  // letters, not bytes
    };
    for (const Case& c : cases) EXPECT_EQ(InsertLineBreaks(c.text, c.length), c.broken) << c.text;
}

TEST(BubbleText, AReceivedDurationWaitsItsWholeSecondsOrNothingWhenItIsNoTime) {
    struct Case {
        float duration;
        int seconds;
    };
    // Fractions are dropped, not rounded. The last row is the largest accepted here: 2,000,000,000
    // milliseconds stay under the signed 32-bit limit of 2,147,483,647.
    const Case cases[] = {
        {2.9f, 2},
        {4, 4},
        {0.5f, 0},
        {-3, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {1e30f, 0},
        {3e6f, 0},  // its milliseconds overflow a 32-bit count
        {2e6f, 2000000},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogueBubble::ReceivedSeconds(c.duration), c.seconds) << c.duration;
}

}  // namespace
}  // namespace greyfen
