/*
 * Checks the text helpers against fixed inputs: short number forms, coloured gains and losses, hex
 * colour codes, splitting at percent signs and cutting long text at full stops. The helpers are
 * called directly with plain values, so no engine fixture is needed.
 */
#include "core/text/color_to_hex.h"
#include "core/text/number_text.h"
#include "core/text/pars_string.h"
#include "core/text/string_separator.h"
#include "core/text/text_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

TEST(NumberText, IsTheShortestFormThatReadsBack) {
    // Negative zero loses its sign. A third needs eight digits, as 0.3333333 would read back as a
    // different float.
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.5f, "2.5"}, {3, "3"},         {-2.5f, "-2.5"},         {0.1f, "0.1"},
                 {-0.0f, "0"},  {1e-5f, "1E-05"}, {123456.7f, "123456.7"}, {1.0f / 3, "0.33333334"}};
    for (const auto& test : cases) EXPECT_EQ(NumberText(test.value), test.text);
}

TEST(RoundedNumberText, KeepsAtMostTheGivenDecimalsAndDropsTrailingZeros) {
    // A value that rounds to zero loses its minus sign too, as -0.001 does. 12.5 is an exact tie
    // and gives 12, not 13.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{5.1499996f, 2, "5.15"}, {3.1, 2, "3.1"}, {4, 2, "4"},        {-0.001, 2, "0"},
                 {-2.345, 1, "-2.3"},     {12.5, 0, "12"}, {0.125, 3, "0.125"}};
    for (const auto& test : cases) EXPECT_EQ(RoundedNumberText(test.value, test.decimals), test.text) << test.value;
}

TEST(TextHandler, ColoursLossesRedAndGainsGreenWithAPlus) {
    EXPECT_EQ(TextHandler::SetTextColor(-2.5f), "<color=red>-2.5</color>");
    EXPECT_EQ(TextHandler::SetTextColor(3), "<color=green>+3</color>");
    // Zero is no loss, so it takes the green branch and its plus.
    EXPECT_EQ(TextHandler::SetTextColor(0), "<color=green>+0</color>");
}

TEST(ColorToHex, WritesEachChannelRoundedDownInTwoUpperCaseDigits) {
    EXPECT_EQ(ColorToHex::ColorToHexCode({1, 0, 0, 1}, false), "#FF0000");
    EXPECT_EQ(ColorToHex::ColorToHexCode({1, 0, 0, 1}, true), "#FF0000FF");
    // Rounded down, 0.5 * 255 = 127.5 gives 127 (7F), 0.1 gives 25 (19) and 0.999 gives 254 (FE).
    // Alpha is written only when the flag asks for it.
    EXPECT_EQ(ColorToHex::ColorToHexCode({0.5f, 0.1f, 0.999f, 0.5f}, true), "#7F19FE7F");
}

TEST(ParsString, SplitsAtPercentSignsAndDropsEmptyPieces) {
    const ParsString parser;
    EXPECT_EQ(parser.Parse("%a%%b%"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(parser.Parse("/infsts%Sector13%Ivan"), (std::vector<std::string>{"/infsts", "Sector13", "Ivan"}));
    EXPECT_TRUE(parser.Parse("%%").empty());
    EXPECT_TRUE(parser.Parse("").empty());
}

TEST(StringSeparator, CutsAtTheFirstFullStopAfterEightyCharacters) {
    const std::string eighty(80, 'a');
    const auto cyrillic = [](int characters) {
        std::string text;
        for (int i = 0; i < characters; ++i) text += "ж";  // two bytes, one character
        return text;
    };
    // Stops before index 80 are passed over, so "a. b. " and what follows stay together. In the
    // case of 50 and 40 Cyrillic letters the first stop is character 50 but byte 100: counting
    // bytes would cut there, counting characters runs on to the last stop at index 92.
    const struct {
        std::string input;
        std::vector<std::string> chunks;
    } cases[] = {
        {"  short text.  ", {"short text."}},
        {"   \n ", {}},
        {"", {}},
        {eighty, {eighty}},
        {eighty + ".", {eighty + "."}},  // a stop right at index 80 ends the first chunk
        {" " + eighty + "b. Next one. ", {eighty + "b.", "Next one."}},
        {eighty + "b. " + eighty + "c. tail", {eighty + "b.", eighty + "c.", "tail"}},
        {"a. b. " + eighty + " no stop after", {"a. b. " + eighty + " no stop after"}},
        {cyrillic(81) + ". Ещё.", {cyrillic(81) + ".", "Ещё."}},
        {cyrillic(50) + ". " + cyrillic(40) + ".", {cyrillic(50) + ". " + cyrillic(40) + "."}},  // counts characters
        // No-break and wide spaces are white space too: trimmed, and a rest of them alone is no chunk.
        {"\u00A0 short.\u3000", {"short."}},
        {eighty + "b.\u00A0\u2009", {eighty + "b."}},
    };
    for (const auto& test : cases) EXPECT_EQ(StringSeparator::SeparateString(test.input), test.chunks) << test.input;
}

}  // namespace
}  // namespace greyfen
