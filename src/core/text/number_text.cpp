/*
 * Turns numbers into display text through fmt, then adjusts the special values, the exponent
 * letter and trailing zeros.
 */
#include "core/text/number_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace greyfen {
namespace {

// A template so that a float is formatted as a float: 0.1f gives "0.1", while widened to double it
// would give "0.10000000149011612".
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";  // also minus zero
    std::string text = fmt::format("{}", value);
    if (const auto exponent = text.find('e'); exponent != std::string::npos) text[exponent] = 'E';
    return text;
}

}  // namespace

std::string NumberText(float value) { return Shortest(value); }

std::string NumberText(double value) { return Shortest(value); }

std::string RoundedNumberText(double value, int decimals) {
    if (!std::isfinite(value)) return Shortest(value);
    std::string text = fmt::format("{:.{}f}", value, std::max(decimals, 0));
    // Without this test, 100 with 0 decimals would lose its own zeros and become "1".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A small negative ends here: -0.001 with 2 decimals goes from "-0.00" to "-0." to "-0".
    if (text == "-0") return "0";
    return text;
}

}  // namespace greyfen
