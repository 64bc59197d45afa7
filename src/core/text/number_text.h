#pragma once

#include <string>

namespace greyfen {

/// A number as the game shows it in texts: the shortest form that reads back as the same value, with no fixed
/// decimals and no digit grouping (2.5 gives "2.5", 3 gives "3", 0.00001 gives "1E-05").
std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace greyfen
