#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Decodes UTF-8. Each malformed sequence (a stray or impossible byte, a sequence cut short, an overlong form,
/// a surrogate, a value beyond U+10FFFF) becomes one U+FFFD, and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text);

/// Encodes characters as UTF-8; a surrogate or a value beyond U+10FFFF is written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t character);

/// The text with its first letter in upper case, for a name that reads inside a sentence and also stands as a
/// title. Leading rich-text tags are kept as they are; letters are Latin (ASCII and Latin-1) and Cyrillic, any
/// other first character stays.
std::string UpperFirstLetter(std::string_view text);

}  // namespace engine
