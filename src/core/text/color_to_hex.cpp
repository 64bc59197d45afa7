#include "core/text/color_to_hex.h"

#include "core/helpers/rounding.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace greyfen {
namespace {

// A channel outside 0 to 1 keeps its value: above, more digits; below, the 32-bit two's complement.
std::string Channel(float channel) {
    const std::int32_t value = ClampToInt32(std::floor(channel * 255.0f));
    return fmt::format("{:02X}", static_cast<std::uint32_t>(value));
}

}  // namespace

std::string ColorToHex::ColorToHexCode(const engine::Color& color, bool includeAlpha) {
    std::string code = "#" + Channel(color.r) + Channel(color.g) + Channel(color.b);
    if (includeAlpha) code += Channel(color.a);
    return code;
}

}  // namespace greyfen
