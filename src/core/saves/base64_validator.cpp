/*
 * Checks the form of a Base64 text without decoding it, from the cheapest test to the placing of
 * the padding. The first test that fails decides the result.
 */
#include "core/saves/base64_validator.h"

#include "engine/services/log.h"

#include <algorithm>
#include <cctype>

namespace greyfen {

bool Base64Validator::IsValidBase64(std::string_view text) {
    // all_of holds for an empty range, so this refuses both an empty text and one of white space,
    // without a log line.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); })) return false;
    if (text.size() % 4 != 0) {
        engine::Log::Info("Base-64 strings should have a length that is a multiple of 4 {}", text.size());
        return false;
    }
    if (text.find_first_not_of(Base64Chars) != std::string_view::npos) {
        engine::Log::Info("Check if all characters are valid Base-64 characters");
        return false;
    }
    const auto padding = std::count(text.begin(), text.end(), '=');
    if (padding >= 3) {
        engine::Log::Info("Only 0, 1 or 2 padding characters are allowed, and they should be at the end of the string");
        return false;
    }
    if (padding == 0) return true;
    // The counted "=" must all stand at the end: "A=B=" has two, but ends in "B=" and is refused.
    if (text.substr(text.size() - static_cast<std::size_t>(padding)) == std::string_view("==").substr(0, padding))
        return true;
    engine::Log::Info("Last one");
    return false;
}

}  // namespace greyfen
