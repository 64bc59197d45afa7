#pragma once

#include "engine/render/color.h"

#include <string>

namespace greyfen {

class ColorToHex final {
public:
    ColorToHex() = delete;

    /// "#" and red, green, blue (and alpha when asked), each floor(channel x 255) in at least two upper-case
    /// hexadecimal digits: opaque red gives "#FF0000", or "#FF0000FF" with alpha.
    static std::string ColorToHexCode(const engine::Color& color, bool includeAlpha);
};

}  // namespace greyfen
