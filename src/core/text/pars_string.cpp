/*
 * Cuts a text at its "%" signs in one pass from left to right.
 */
#include "core/text/pars_string.h"

namespace greyfen {

std::vector<std::string> ParsString::Parse(std::string_view text) const {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('%', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        // Steps over the sign; after the last piece it passes the size, which ends the loop.
        // "a%%b" gives "a" and "b".
        start = end + 1;
    }
    return pieces;
}

}  // namespace greyfen
