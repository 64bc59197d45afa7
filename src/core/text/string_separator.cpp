#include "core/text/string_separator.h"

namespace greyfen {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The byte position that many characters (UTF-8 sequences) after start, or the end.
std::size_t Advance(std::string_view text, std::size_t start, int characters) {
    std::size_t position = start;
    for (int counted = 0; counted < characters && position < text.size(); ++counted) {
        ++position;
        while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) ++position;
    }
    return position;
}

}  // namespace

std::vector<std::string> StringSeparator::SeparateString(std::string_view input) {
    std::vector<std::string> chunks;
    std::size_t start = 0;
    while (start < input.size()) {
        const std::size_t least = Advance(input, start, charAmount);
        if (least >= input.size()) break;
        const std::size_t stop = input.find('.', least);
        if (stop == std::string_view::npos) break;
        chunks.emplace_back(Trim(input.substr(start, stop + 1 - start)));
        start = stop + 1;
    }
    if (start < input.size()) {
        const std::string_view rest = Trim(input.substr(start));
        if (!rest.empty()) chunks.emplace_back(rest);
    }
    return chunks;
}

}  // namespace greyfen
