#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

/// Splits texts whose parts are separated by "%" signs.
class ParsString {
public:
    /// The pieces of the text between "%" signs, empty ones dropped, in order.
    std::vector<std::string> Parse(std::string_view text) const;
};

}  // namespace greyfen
