#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Pixels in memory: 8-bit RGBA, rows from the top, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width x height x 4 bytes

    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

/// Limits of PNG decoding: larger data or images are refused rather than decoded.
struct PngLimits {
    std::size_t maxBytes = 32 * 1024 * 1024;
    int maxWidth = 8192;
    int maxHeight = 8192;
};

}  // namespace engine
