#pragma once

#include <string>

namespace greyfen {

/// A number as the game shows it in texts: the shortest form that reads back as the same value, with no fixed
/// decimals and no digit grouping (2.5 gives "2.5", 3 gives "3", 0.00001 gives "1E-05").
std::string NumberText(float value);
std::string NumberText(double value);
/// A number rounded to at most `decimals` places, without trailing zeros (5.1499996 with 2 gives "5.15", 3.10
/// gives "3.1", 4 gives "4"): for values computed in floats, whose last digits are noise to a reader.
std::string RoundedNumberText(double value, int decimals);

}  // namespace greyfen
