#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

/// Cuts long texts into chunks that end at a full stop.
class StringSeparator final {
public:
    StringSeparator() = delete;

    /// The least length of a chunk before its full stop, in characters.
    static constexpr int charAmount = 80;

    /// From each start, a chunk runs to the first "." at or after charAmount characters further on; the rest,
    /// when not blank, is the last chunk. Every chunk is trimmed of white space at both ends. A text of
    /// charAmount characters or fewer, or without such a ".", is one chunk.
    static std::vector<std::string> SeparateString(std::string_view input);
};

}  // namespace greyfen
