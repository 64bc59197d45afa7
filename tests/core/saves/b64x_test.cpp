/*
 * Checks the XOR cipher and the Base64 layer around it that guard save texts, first as a round
 * trip, then against hand-worked values and refused input. The validator is tested on its own as
 * well, since it has to tell enciphered text from plain JSON.
 */
#include "core/saves/b64x.h"
#include "core/saves/base64_validator.h"
#include "core/saves/session_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace greyfen {
namespace {

TEST(B64X, DecryptGivesBackWhatEncryptTook) {
    const std::string texts[] = {
        "", "a", "ab", "abc", "Вера и ฿ и Ⓝ", SessionData().GetAsJson(), std::string(1000, '\0')};
    for (const auto& text : texts) {
        const std::string enciphered = B64X::Encrypt(text, "52017384");
        EXPECT_EQ(B64X::Decrypt(enciphered, "52017384"), text);
        if (!text.empty()) {
            EXPECT_TRUE(Base64Validator::IsValidBase64(enciphered)) << enciphered;
            // Padding alone would hold no data, so at least one other character must be there.
            EXPECT_NE(enciphered.find_first_not_of("="), std::string::npos);
        }
    }
    EXPECT_EQ(B64X::Encrypt("", "52017384"), "");
    EXPECT_EQ(B64X::Decode(B64X::Encode("run key")), "run key");
}

TEST(B64X, XorsWithTheKeyWrappingRound) {
    // 'A' ^ '1' = 'p', 'B' ^ '2' = 'p', 'C' ^ '1' = 'r'.
    EXPECT_EQ(B64X::Encrypt("ABC", "12"), B64X::ToBase64("ppr"));
    // 0x41 ^ 0x31 = 0x70, which is 'p'; that single byte is "cA==" in Base64.
    EXPECT_EQ(B64X::Encrypt("A", "1"), "cA==");
    EXPECT_EQ(B64X::Decrypt("cA==", "1"), "A");
}

TEST(B64X, RefusesAnEmptyKeyAndTextThatIsNotBase64) {
    EXPECT_THROW(B64X::Encrypt("text", ""), std::invalid_argument);
    // Three kinds of bad text: a length that is no multiple of four, a character outside the
    // alphabet, and padding in the middle.
    EXPECT_THROW(B64X::Decrypt("abc", "1"), std::invalid_argument);
    EXPECT_THROW(B64X::Decrypt("ab!d", "1"), std::invalid_argument);
    EXPECT_THROW(B64X::Decrypt("a=bc", "1"), std::invalid_argument);
    // Only the length is filled up to a multiple of four: 5 characters get 3 signs, though the
    // validator below refuses three.
    EXPECT_EQ(B64X::AddBase64Padding("abcde"), "abcde===");
    EXPECT_EQ(B64X::AddBase64Padding("abcd"), "abcd");
}

TEST(Base64Validator, TellsCipheredTextFromOtherText) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"abcd", true}, {"ab==", true},  {"abc=", true},  {"", false},     {"   ", false},
        {"abc", false}, {"ab=c", false}, {"a===", false}, {"ab!d", false}, {"{\"CharacterName\":1}", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Validator::IsValidBase64(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace greyfen
