/*
 * Splits a long text into chunks that end at a period, each reaching at least a set number of
 * characters before its period is looked for. Lengths are counted in UTF-8 characters but
 * positions are bytes, so the helpers step over whole sequences and a cut never falls inside one.
 */
#include "core/text/string_separator.h"

namespace greyfen {
namespace {

// White space of the whole character set, not only of ASCII: texts carry no-break and other wide spaces.
bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes after the first of a UTF-8 sequence have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character of the UTF-8 sequence text[begin, end); a malformed one counts as no space.
char32_t Decode(std::string_view text, std::size_t begin, std::size_t end) {
    const auto lead = static_cast<unsigned char>(text[begin]);
    const std::size_t length = end - begin;
    if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
    const unsigned char mark = length == 2 ? 0xC0 : length == 3 ? 0xE0 : 0xF0;
    const unsigned char payload = length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
    // The bits above the payload must be the lead mark for this length, or the sequence is
    // malformed.
    if ((lead & ~payload & 0xFF) != mark) return 0xFFFD;
    char32_t c = lead & payload;
    // Each further byte adds six bits: C2 A0 gives 2, then 2 * 64 + 0x20 = 0xA0, the no-break
    // space.
    for (std::size_t i = begin + 1; i < end; ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty()) {
        std::size_t end = 1;
        while (end < text.size() && end < 4 && IsContinuation(text[end])) ++end;
        if (!IsSpace(Decode(text, 0, end))) break;
        text.remove_prefix(end);
    }
    while (!text.empty()) {
        // Walks back from the last byte to its lead byte, at most four bytes in all, the longest
        // UTF-8 sequence.
        std::size_t begin = text.size() - 1;
        while (begin > 0 && text.size() - begin < 4 && IsContinuation(text[begin])) --begin;
        if (!IsSpace(Decode(text, begin, text.size()))) break;
        text.remove_suffix(text.size() - begin);
    }
    return text;
}

// The byte position that many characters (UTF-8 sequences) after start, or the end.
std::size_t Advance(std::string_view text, std::size_t start, int characters) {
    std::size_t position = start;
    for (int counted = 0; counted < characters && position < text.size(); ++counted) {
        ++position;
        while (position < text.size() && IsContinuation(text[position])) ++position;
    }
    return position;
}

}  // namespace

std::vector<std::string> StringSeparator::SeparateString(std::string_view input) {
    std::vector<std::string> chunks;
    std::size_t start = 0;
    while (start < input.size()) {
        // Counts from just after the previous period, so a space that Trim removes later counts
        // too.
        const std::size_t least = Advance(input, start, charAmount);
        if (least >= input.size()) break;
        // With charAmount 5, "One two. Six." is searched from byte 5 and cut after byte 7, giving
        // "One two."; the remaining five characters reach the end and become the last chunk,
        // "Six."
        const std::size_t stop = input.find('.', least);
        if (stop == std::string_view::npos) break;
        chunks.emplace_back(Trim(input.substr(start, stop + 1 - start)));
        start = stop + 1;
    }
    // What is left is too short or has no further period; it is kept whole unless it is only white
    // space.
    if (start < input.size()) {
        const std::string_view rest = Trim(input.substr(start));
        if (!rest.empty()) chunks.emplace_back(rest);
    }
    return chunks;
}

}  // namespace greyfen
