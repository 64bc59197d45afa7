/*
 * Checks UTF-8 decoding, encoding and the raising of a first letter, mostly through tables of
 * input and expected output. Broken input is expected to turn into replacement characters, not to
 * stop the conversion.
 */
#include "engine/render/text/utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::DecodeUtf8;
using engine::EncodeUtf8;

constexpr char32_t R = engine::kReplacementCharacter;

TEST(Utf8, DecodesEveryLengthAndReplacesEachBrokenSequence) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A byte that cannot continue the sequence ends it and is read again. After E0, 80 is not
    // allowed, so E0 80 AF gives three replacements, whereas E2 93 is a valid beginning and gives
    // one. The A after it is a separate literal because the hex escape would swallow it, and the
    // nul case passes its length because a plain literal would end at the nul.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"cyrillic", "Жук", U"\u0416\u0443\u043a"},
        {"currency signs", "฿Ⓝ", U"\u0e3f\u24c3"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"impossible bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        {"overlong two bytes", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond the last character", "\xF4\x90\x80\x80", {R, R, R, R}},
        // A sequence cut short is one replacement, and the byte that cut it is read afresh.
        {"cut by a letter",
         "\xE2\x93"
         "A",
         {R, U'A'}},
        {"cut by a new sequence", "\xE2\xD0\x96", {R, U'\u0416'}},
        {"cut by the end", "x\xF0\x9F\x98", {U'x', R}},
        {"nul kept", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Case& test : cases) EXPECT_EQ(DecodeUtf8(test.bytes), test.expected) << test.name;
}

TEST(Utf8, EncodesBackAndReplacesWhatCannotBeWritten) {
    const std::string text = "Цена: 250 ฿, 3 Ⓝ \xF0\x9F\x98\x80";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    // A surrogate and a value past U+10FFFF have no UTF-8 form; each becomes EF BF BD, the bytes
    // of U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, UpperFirstLetterRaisesOnlyTheFirstLetterOfEachAlphabet) {
    // One fixed offset would not do: é lies 0x20 above its capital, ё and ї 0x50, ґ just 1. A
    // leading tag is passed over, but a digit is not, so "12 rounds" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"a common workbench", "A common workbench"},
        {"обычный верстак", "Обычный верстак"},
        {"ёлка", "Ёлка"},
        {"їжак", "Їжак"},
        {"ґанок", "Ґанок"},
        {"équipe", "Équipe"},
        {"<color=red>un banco</color>", "<color=red>Un banco</color>"},
        {"Door", "Door"},
        {"12 rounds", "12 rounds"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::UpperFirstLetter(text), expected) << text;
}

}  // namespace
