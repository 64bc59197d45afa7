/*
 * Checks how a font picks a face for a character, draws glyphs into its atlas and reports bad
 * files. FaceOf gives the index of the face that has the character, and Rasterise gives a glyph
 * whose rectangle points into the pixels that Atlas returns. Most tests share one font, while
 * those that watch the atlas version, the loading of faces or its errors build their own.
 */
#include "engine/render/text/font.h"

#include "engine/assets/asset_store.h"
#include "engine/render/text/test_font.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Font;
using testing_support::GameFont;

/// The highest alpha inside a glyph's atlas rectangle.
int MaxCoverage(const Font& font, const Font::Glyph& glyph) {
    // Starting at 0 makes a glyph without pixels report no coverage.
    int most = 0;
    // The atlas has four bytes to a pixel with alpha last, so the pixel at column 5 has its alpha
    // at byte 5 * 4 + 3 = 23 of the row.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            most = std::max<int>(most, font.Atlas().Row(glyph.atlasY + y)[(glyph.atlasX + x) * 4 + 3]);
    return most;
}

TEST(Font, FallbackChainCoversLatinCyrillicAndTheCurrencySigns) {
    Font& font = GameFont();
    struct Case {
        char32_t character;
        int face;  // Play, DejaVu Sans, DejaVu Sans Mono, Symbola
    };
    // The expected index is the first face in the chain that has the character: Latin and Cyrillic
    // stop at 0, the baht sign at 1 and the circled N only at 3.
    for (const Case& test : {Case{U'A', 0}, Case{U'Ж', 0}, Case{U'\u0e3f', 1}, Case{U'\u24c3', 3}}) {
        EXPECT_EQ(font.FaceOf(test.character), test.face) << std::hex << std::uint32_t(test.character);
        const Font::Glyph& glyph = font.Rasterise(test.character, 32);
        EXPECT_GT(glyph.advance, 0);
        ASSERT_TRUE(glyph.hasImage);
        EXPECT_GT(glyph.height, 10);
        EXPECT_EQ(MaxCoverage(font, glyph), 255);
    }
    EXPECT_EQ(font.FaceOf(U'Ж', true), 0);  // Play Bold
}

// A letter drawn from its pen keeps its ink within its advance, so that it never prints over the next one ("ъя"
// of "Объявления" in the bold face did).
TEST(Font, NoLetterThatStartsAtItsPenRunsIntoTheNext) {
    Font& font = GameFont();
    // These letters lie outside the unbroken range from А to я, so the loop below would miss them.
    std::u32string letters = U"ЁЄІЇЎҐёєіїўґ";
    // The lower case of an ASCII letter is 32 above its capital: 65 for A, 97 for a.
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters += {c, static_cast<char32_t>(c + 32)};
    for (char32_t c = U'А'; c <= U'я'; ++c) letters += c;
    for (const bool bold : {false, true})
        for (const char32_t letter : letters) {
            const Font::Glyph& glyph = font.Rasterise(letter, 48, bold);
            // A letter whose ink starts left of its pen is shaped to overlap its neighbour, so the
            // rule does not apply to it.
            if (!glyph.hasImage || glyph.left < 0) continue;
            // One pixel of slack is allowed: left 3 and width 40 pass with an advance of 42 but
            // not with 41.
            EXPECT_LE(glyph.left + static_cast<float>(glyph.width), glyph.advance + 1)
                << (bold ? "bold " : "") << std::hex << std::uint32_t(letter);
        }
}

TEST(Font, CharacterThatNoFaceHasDrawsTheReplacement) {
    Font& font = GameFont();
    // A private-use code point, valid in Unicode but with no character assigned to it.
    const char32_t unknown = 0x10FFFD;
    EXPECT_FALSE(font.HasGlyph(unknown));
    const Font::Glyph& glyph = font.Rasterise(unknown, 24);
    // The first glyph is read again after this call, so a reference from Rasterise has to outlive
    // the adding of another glyph.
    const Font::Glyph& replacement = font.Rasterise(U'\uFFFD', 24);
    EXPECT_TRUE(glyph.hasImage);
    EXPECT_EQ(glyph.advance, replacement.advance);
    EXPECT_EQ(glyph.width, replacement.width);
    // This value lies far above 0x10FFFF, the last code point, and must get a plain no.
    EXPECT_FALSE(font.HasGlyph(0x7FFFFFFF));
    // A space moves the pen but has nothing to draw, so hasImage has to be checked before the
    // atlas rectangle is used.
    EXPECT_TRUE(font.Rasterise(U' ', 24).advance > 0 && !font.Rasterise(U' ', 24).hasImage);
}

TEST(Font, GrowingTheAtlasKeepsEarlierGlyphsAndChangesItsVersion) {
    // A font of its own starts without glyphs from other tests, which could otherwise keep the
    // version from rising below.
    Font font(Font::DefaultFiles(std::filesystem::path(GREYFEN_CONTENT_DIR) / "fonts"));
    const Font::Glyph first = font.Rasterise(U'Q', 40);
    // Pixels are copied out row by row through the glyph's own rectangle, so the comparison holds
    // even if growth changes the row length or the glyph's place.
    const auto pixels = [&](const Font::Glyph& glyph) {
        std::vector<std::uint8_t> copy;
        for (int y = 0; y < glyph.height; ++y)
            copy.insert(copy.end(), font.Atlas().Row(glyph.atlasY + y) + glyph.atlasX * 4,
                        font.Atlas().Row(glyph.atlasY + y) + (glyph.atlasX + glyph.width) * 4);
        return copy;
    };
    const auto before = pixels(first);
    const int startWidth = font.Atlas().width, startHeight = font.Atlas().height;
    auto version = font.AtlasVersion();
    // The range holds 58 characters, the six signs between Z and a included, and each is new at
    // size 160, so each must raise the version.
    for (char32_t c = U'A'; c <= U'z'; ++c) {
        font.Rasterise(c, 160);
        EXPECT_GT(font.AtlasVersion(), version);
        version = font.AtlasVersion();
    }
    EXPECT_GT(font.Atlas().width * font.Atlas().height, startWidth * startHeight);
    EXPECT_EQ(pixels(font.Rasterise(U'Q', 40)), before);
    // The loop has already drawn Q at this size, so asking again must leave the version alone.
    font.Rasterise(U'Q', 160);
    EXPECT_EQ(font.AtlasVersion(), version);  // already there
}

TEST(Font, UnreadableOrBrokenFacesAreContentErrorsNamingTheFile) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "broken_fonts";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Junk.ttf") << "not a font at all";
    for (const auto& path : {folder / "Junk.ttf", folder / "Missing.ttf"}) {
        try {
            Font font(engine::FontFiles{{path}, {}});
            ADD_FAILURE() << "opened " << path;
        } catch (const engine::ContentError& error) {
            // The message must hold the file name for both the corrupt and the missing face, so
            // that the author of the content can find it.
            EXPECT_NE(std::string(error.what()).find(path.filename().string()), std::string::npos) << error.what();
        }
    }
}

TEST(Font, FallbacksAreReadWhenFirstNeededAndABrokenOneIsLeftOutOnce) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "lazy_fonts";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Junk.ttf") << "not a font at all";
    const auto fonts = std::filesystem::path(GREYFEN_CONTENT_DIR) / "fonts";
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        // Only errors are collected; lines of other levels would upset the counts below.
        if (level == engine::LogLevel::error) errors.emplace_back(line);
    });
    {
        const Font font(
            engine::FontFiles{{fonts / "Play-Regular.ttf", folder / "Junk.ttf", fonts / "Symbola_hint.ttf"}, {}});
        // The first face has the letter, so the junk file behind it is not opened and no error is
        // logged.
        EXPECT_EQ(font.FaceOf(U'A'), 0);
        EXPECT_TRUE(errors.empty());
        // The search passes the broken face at 1, yet the next keeps index 2: indices follow the
        // list of files, not the faces that opened.
        EXPECT_EQ(font.FaceOf(U'\u24c3'), 2);
        // The bold list is empty, so a bold request falls back to the regular faces.
        EXPECT_EQ(font.FaceOf(U'\u24c3', true), 2);
        EXPECT_TRUE(font.Rasterise(U'\u24c3', 24).hasImage);
        // Three lookups went past the broken face but only the first may log it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Junk.ttf"), std::string::npos) << errors[0];
    }
    engine::Log::RemoveListener(listener);
    // A fallback that is not there at all is refused with the font.
    EXPECT_THROW(Font(engine::FontFiles{{fonts / "Play-Regular.ttf", folder / "Missing.ttf"}, {}}),
                 engine::ContentError);
}

TEST(Font, AssetLoaderPutsTheNamedFaceFirstAndKeepsTheFallbacks) {
    engine::AssetStore store(GREYFEN_CONTENT_DIR);
    // The store can only make a Font once its loader is registered, so this comes before Get.
    Font::RegisterLoader(store);
    const auto font = store.Get<Font>("fonts/DejaVuSansMono.ttf");
    EXPECT_EQ(font->FaceCount(), 4u);
    EXPECT_EQ(font->FaceOf(U'A'), 0);
    // The circled N is still found in a fallback, the last of the four faces.
    EXPECT_EQ(font->FaceOf(U'\u24c3'), 3);
    EXPECT_THROW(store.Get<Font>("fonts/Nothing.ttf"), engine::ContentError);
}

}  // namespace
