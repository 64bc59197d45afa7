#pragma once

#include <string>

namespace greyfen {

class TextHandler final {
public:
    TextHandler() = delete;

    /// A signed change in colour: red with its minus sign when below 0, else green with a "+" (0 gives "+0").
    static std::string SetTextColor(float value);
};

}  // namespace greyfen
