#include "core/text/number_text.h"

#include <fmt/format.h>

#include <cmath>

namespace greyfen {
namespace {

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

}  // namespace greyfen
