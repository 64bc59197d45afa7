#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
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

/// What PNG data says of itself before any pixel is decoded.
struct PngInfo {
    int width = 0;
    int height = 0;
};

/// Checks PNG data without decoding its pixels: the signature, the header against the limits, and every chunk
/// whole, with its checksum, in a valid order up to the end chunk. Data that passes decodes, unless its
/// compressed pixel stream was written damaged (its checksums then match a broken stream); data that fails
/// gives nothing, and the reason in error when it is given.
std::optional<PngInfo> InspectPng(std::span<const std::uint8_t> bytes, const PngLimits& limits = {},
                                  std::string* error = nullptr);

/// Decodes PNG data into RGBA pixels. The header is checked against the limits before any pixel is decoded;
/// data that is too large, truncated or corrupt gives nothing, and the reason in error when it is given.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits = {},
                               std::string* error = nullptr);

/// The image as PNG data (8-bit RGBA); empty only when the image itself is malformed.
std::vector<std::uint8_t> EncodePng(const Image& image);

/// Reads and decodes a PNG file; a file larger than the limits is refused before it is read.
std::optional<Image> LoadPngFile(const std::filesystem::path& path, const PngLimits& limits = {},
                                 std::string* error = nullptr);

}  // namespace engine
