/*
 * Converts between UTF-8 bytes and code points, and raises the first letter of a text on top of
 * that. Decoding checks each sequence strictly and puts U+FFFD in place of what is malformed,
 * while encoding does the same for values that UTF-8 cannot carry. UpperFirstLetter decodes what
 * follows the leading tags, shifts one code point and encodes it again.
 */
#include "engine/render/text/utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    // Each character takes at least one byte, so this is enough for the whole result.
    decoded.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            decoded.push_back(lead);
            ++i;
            continue;
        }
        // The length of the sequence and the range of its second byte, which rules out overlong forms,
        // surrogates and values beyond U+10FFFF.
        int continuation = 0;
        // Only the second byte needs a narrowed range. After E0 a second byte below A0 would be an
        // overlong form, and after ED one above 9F would be a surrogate.
        unsigned char low = 0x80, high = 0xBF;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
            // The mask keeps the payload bits of the lead byte, and each later byte adds six more.
            // E2 82 AC runs 0x2, 0x82, 0x20AC, the euro sign.
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            value = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            value = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Stray continuation bytes (80 to BF), C0, C1 and F5 to FF end up here, one
            // replacement for each byte.
            decoded.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool valid = true;
        for (int k = 0; k < continuation; ++k, ++next) {
            const unsigned char lowest = k == 0 ? low : 0x80, highest = k == 0 ? high : 0xBF;
            // The end of the text is tested before the byte is read. On failure next stays at the
            // offending byte: E2 82 41 gives one U+FFFD and then the letter A.
            if (next >= text.size() || byte(next) < lowest || byte(next) > highest) {
                valid = false;
                break;
            }
            value = (value << 6) | (byte(next) & 0x3F);
        }
        decoded.push_back(valid ? value : kReplacementCharacter);
        i = next;  // past the valid start of a broken sequence, so its next byte is read afresh
    }
    return decoded;
}

void AppendUtf8(std::string& text, char32_t character) {
    // Replaced before the length is chosen, so a bad value is written as the three bytes of
    // U+FFFD.
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) character = kReplacementCharacter;
    const auto put = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | (character >> 6));
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        // Four bits, then six and six: U+20AC becomes E2 82 AC.
        put(0xE0 | (character >> 12));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | (character >> 18));
        put(0x80 | ((character >> 12) & 0x3F));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    // Only a lower bound, since characters beyond ASCII take two to four bytes and make the string
    // grow.
    encoded.reserve(text.size());
    for (char32_t character : text) AppendUtf8(encoded, character);
    return encoded;
}

std::string UpperFirstLetter(std::string_view text) {
    std::size_t start = 0;
    // Skips whole tags: for "<b><i>word" start ends at 6. A '<' that is never closed stops the
    // loop and counts as the first character, which no case below changes.
    while (start < text.size() && text[start] == '<') {
        const std::size_t close = text.find('>', start);
        if (close == std::string_view::npos) break;
        start = close + 1;
    }
    // The rest is decoded whole and encoded again, so malformed bytes anywhere in it come out as
    // U+FFFD; the tags before it are copied byte for byte.
    std::u32string rest = DecodeUtf8(text.substr(start));
    if (rest.empty()) return std::string(text);
    char32_t& first = rest.front();
    const auto within = [&first](char32_t low, char32_t high) { return first >= low && first <= high; };
    // These ranges lie 0x20 above their capitals: U+00E9 becomes U+00C9. U+00FF is left out
    // because its capital, U+0178, is not at that distance.
    if (within(U'a', U'z') || (within(0xE0, 0xFE) && first != 0xF7) || within(0x430, 0x44F))
        first -= 0x20;  // a to z, à to þ (not ÷), а to я
    else if (within(0x450, 0x45F))
        first -= 0x50;  // ѐ to џ, with є, і and ї
    else if (first == 0x491)
        first = 0x490;  // ґ
    return std::string(text.substr(0, start)) + EncodeUtf8(rest);
}

}  // namespace engine
