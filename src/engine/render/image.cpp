/*
 * Turns PNG bytes into RGBA pixels and back, and can judge PNG data without decoding it.
 * Inspection and decoding both start with the same header check, so the size limits are applied
 * before room for pixels is taken or the picture library is called. Inspection then walks the
 * chunks itself, while decoding leaves the rest to libpng; loading a file reads it whole and
 * passes it to decoding. Reading failures come back as nothing, with a reason written when the
 * caller gave a string for it. Pixel buffers come from a helper that advises large pages before
 * the memory is first touched. No state is kept between calls.
 */
#include "engine/render/image.h"

#include "engine/render/large_pages.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the header chunk: length, type, 13 bytes of data, checksum.
constexpr std::size_t kHeaderEnd = 8 + 8 + 13 + 4;

// Needs four readable bytes. The first is the highest: 00 00 01 00 gives 256. Each byte is widened
// before its shift, so a set top bit does not land in the sign of an int.
std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// Lets a decoding step report and leave in one return statement; a null error drops the message.
std::optional<Image> Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

/// The signature and the header chunk against the limits: the size of the picture, or nothing.
std::optional<PngInfo> CheckHeader(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string* error) {
    const auto fail = [error](std::string message) -> std::optional<PngInfo> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // The order matters: the total size comes first, then the signature, and the fixed offsets
    // further down are read only once the whole header chunk is known to be there.
    if (bytes.size() > limits.maxBytes)
        return fail("PNG data of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                    std::to_string(limits.maxBytes));
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return fail("not PNG data");
    if (bytes.size() < kHeaderEnd) return fail("PNG data is truncated");
    // The signature takes bytes 0 to 7, so the chunk's length is at 8, its type at 12 and its data
    // at 16. The width and the height are the first two numbers of that data.
    if (BigEndian(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return fail("PNG data does not start with its header");
    const std::uint32_t width = BigEndian(bytes.data() + 16);
    const std::uint32_t height = BigEndian(bytes.data() + 20);
    // Also guarantees that the casts to int at the end keep the value.
    if (width == 0 || height == 0 || width > std::numeric_limits<std::int32_t>::max() ||
        height > std::numeric_limits<std::int32_t>::max())
        return fail("PNG header has a bad size");
    if (width > static_cast<std::uint32_t>(limits.maxWidth) || height > static_cast<std::uint32_t>(limits.maxHeight))
        return fail("PNG image of " + std::to_string(width) + "x" + std::to_string(height) + " is over the limit of " +
                    std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight));
    return PngInfo{static_cast<int>(width), static_cast<int>(height)};
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// Whether the header's depth, colour type, compression, filter and interlace are ones PNG defines.
bool ValidFormat(const std::uint8_t* header) {
    // The pointer is to the header chunk's data, after its length and type: width and height fill
    // bytes 0 to 7, so the five format bytes are 8 to 12.
    const std::uint8_t depth = header[8], colour = header[9];
    const bool depthFits = [&] {
        switch (colour) {
            case 0:
                return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            case 3:
                return depth == 1 || depth == 2 || depth == 4 || depth == 8;
            case 2:
            case 4:
            case 6:
                return depth == 8 || depth == 16;
            default:
                return false;
        }
    }();
    return depthFits && header[10] == 0 && header[11] == 0 && header[12] <= 1;
}

}  // namespace

void AdviseLargePages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Large pages are taken as 2 MiB. The start is rounded up and the end down, so only whole
    // pages inside the block are advised: 5 MiB starting at address 1 MiB gives the range from 2
    // to 6 MiB. A block of at least two pages holds one whole page wherever it starts.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    if (!start || bytes < 2 * kLargePage) return;
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t from = (at + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (at + bytes) & ~(kLargePage - 1);
    // Only advice: where the system declines, the memory is as it was.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

// Emptied first, so that the last resize writes zeros over every byte, even in a buffer used
// before. Room that is already large enough is kept and not advised again.
void MakeRoomForPixels(std::vector<std::uint8_t>& pixels, std::size_t bytes) {
    pixels.clear();
    if (pixels.capacity() < bytes) {
        // Reserving takes the memory without writing to it, which leaves the advice time to act
        // before the resize touches the pages. Growing the old vector with resize alone would
        // touch them first.
        std::vector<std::uint8_t> room;
        room.reserve(bytes);
        AdviseLargePages(room.data(), bytes);
        pixels = std::move(room);
    }
    pixels.resize(bytes);
}

// Walks the chunks from the signature to the end chunk, keeping only what the order rules need:
// whether a palette was seen, whether pixel data was seen, and whether its run is over. Bytes
// after the end chunk are not looked at.
std::optional<PngInfo> InspectPng(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string* error) {
    const auto info = CheckHeader(bytes, limits, error);
    if (!info) return std::nullopt;
    const auto fail = [error](std::string message) -> std::optional<PngInfo> {
        if (error) *error = "corrupt PNG data: " + std::move(message);
        return std::nullopt;
    };
    if (!ValidFormat(bytes.data() + 16)) return fail("the header names no valid pixel format");
    const bool indexed = bytes[16 + 9] == 3;

    bool palette = false, data = false, dataEnded = false;
    std::size_t at = kSignature.size();
    for (bool first = true;; first = false) {
        // A chunk has 12 bytes besides its data: length, type and checksum. The subtraction cannot
        // wrap, since the position moves on only past a chunk already found to fit.
        if (bytes.size() - at < 12) return fail("it ends before its end chunk");
        const std::uint32_t length = BigEndian(bytes.data() + at);
        // Compared by subtracting from what is left, not by adding to the length, so a huge length
        // cannot overflow the test.
        if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length) return fail("a chunk runs past the end");
        const std::uint8_t* type = bytes.data() + at + 4;
        for (int i = 0; i < 4; ++i)
            if (!IsLetter(type[i])) return fail("a chunk has no valid type");
        // The checksum covers the type and the data but not the length, hence the 4 added; its
        // stored value follows the data directly.
        if (crc32(crc32(0, nullptr, 0), type, 4 + length) != BigEndian(type + 4 + length))
            return fail("the checksum of a \"" + std::string(reinterpret_cast<const char*>(type), 4) +
                        "\" chunk does not match");
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        const bool isData = name == "IDAT";
        // Set before the type is handled, so that pixel data met after any other chunk is refused
        // below.
        if (data && !isData) dataEnded = true;
        if (name == "IHDR") {
            // The header check has already made sure that the first chunk is the header, so only a
            // repeat fails here.
            if (!first) return fail("a second header");
        } else if (name == "PLTE") {
            // A palette has three bytes a colour and at most 256 colours, 768 bytes in all, and
            // must come before the pixel data.
            if (palette || data || length == 0 || length % 3 != 0 || length > 256 * 3) return fail("a bad palette");
            palette = true;
        } else if (isData) {
            if (dataEnded) return fail("its pixel data is split by other chunks");
            data = true;
        } else if (name == "IEND") {
            if (!data) return fail("no pixel data");
            if (length != 0) return fail("a bad end chunk");
            break;
        } else if (type[0] <= 'Z') {  // a letter: upper case marks a chunk a decoder must know
            return fail("an unknown critical \"" + std::string(name) + "\" chunk");
        }
        // From the header at 8 with its 13 bytes of data, the next chunk is at 8 + 12 + 13 = 33.
        at += 12 + std::size_t{length};
    }
    // Can be judged only after the walk, as the palette is a chunk of its own.
    if (indexed && !palette) return fail("indexed pixels without a palette");
    return info;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits, std::string* error) {
    if (!CheckHeader(bytes, limits, error)) return std::nullopt;
    const std::uint32_t width = BigEndian(bytes.data() + 16);
    const std::uint32_t height = BigEndian(bytes.data() + 20);

    // The reference decoder's simple reading: any PNG into RGBA bytes straight into the image, in one pass.
    png_image reading;
    // libpng expects the structure zeroed, with its version set, before reading begins.
    std::memset(&reading, 0, sizeof reading);
    reading.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reading, bytes.data(), bytes.size()))
        return Fail(error, std::string("corrupt PNG data: ") + reading.message);
    if (reading.width != width || reading.height != height) {
        // The reading has begun and will not be finished, so its state must be released here. The
        // finishing call below releases it itself, whether it succeeds or fails.
        png_image_free(&reading);
        return Fail(error, "PNG data decodes to another size than its header");
    }
    reading.format = PNG_FORMAT_RGBA;
    // Sixteen-bit pictures are scaled to eight bits as they stand, like eight-bit ones; not read as linear light.
    reading.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    MakeRoomForPixels(image.pixels, static_cast<std::size_t>(image.width) * image.height * 4);
    // A row stride of 0 means rows without gaps, which is the layout that Image keeps.
    if (!png_image_finish_read(&reading, nullptr, image.pixels.data(), 0, nullptr))
        return Fail(error, std::string("corrupt PNG data: ") + reading.message);
    return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> bytes;
    // The pixel count must match the size exactly, because libpng reads width x height x 4 bytes
    // from the buffer without knowing its length.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return bytes;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Written at once into room for the largest file that these pixels can make, then cut to its length.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    bytes.resize(size);
    // The size goes in as the room available and comes back as the length written.
    const bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(),
                                                   static_cast<png_int_32>(image.width * 4), nullptr) != 0;
    png_image_free(&png);
    bytes.resize(written ? size : 0);
    return bytes;
}

std::optional<Image> LoadPngFile(const std::filesystem::path& path, const PngLimits& limits, std::string* error) {
    std::error_code code;
    // Asked with an error code, so a missing file becomes a reason and not an exception, and the
    // limit is applied before a buffer of that size is made.
    const auto size = std::filesystem::file_size(path, code);
    if (code) return Fail(error, "cannot read \"" + path.string() + "\": " + code.message());
    if (size > limits.maxBytes)
        return Fail(error, "\"" + path.string() + "\" of " + std::to_string(size) + " bytes is over the limit of " +
                               std::to_string(limits.maxBytes));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short also fails the stream, so a file that shrank after its size was
    // taken is refused.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Fail(error, "cannot read \"" + path.string() + "\"");
    // Collected apart, so that the path can be put in front of the decoder's reason.
    std::string reason;
    auto image = DecodePng(bytes, limits, &reason);
    if (!image) return Fail(error, "\"" + path.string() + "\": " + reason);
    return image;
}

}  // namespace engine
