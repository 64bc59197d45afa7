/*
 * Checks PNG encoding, decoding, inspection without decoding, and loading from a file. Pictures
 * made in memory are encoded, and the bytes are then used whole, cut, patched in place, or taken
 * apart into chunks and put together with new checksums. Patching in place leaves the old checksum
 * wrong, while reassembly makes it right again, so each refusal can be aimed at one particular
 * check. Formats beyond the encoder's own output are written by hand on top of the same chunk
 * helper. Refusals are told apart by a fragment of the error text, so rewording a message in the
 * library can fail these tests.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::DecodePng;
using engine::EncodePng;
using engine::Image;
using engine::PngLimits;

// Gives neighbouring pixels different values in several channels, so swapped rows, columns or
// channels show up in a comparison. The casts wrap on wider pictures: column 7 has red 280, stored
// as 24. The result is still the same on every call, which the file test relies on when it builds
// the board twice.
Image Checkerboard(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.Row(y) + x * 4;
            pixel[0] = static_cast<std::uint8_t>(x * 40);
            pixel[1] = static_cast<std::uint8_t>(y * 90);
            pixel[2] = (x + y) % 2 ? 255 : 0;
            // Over five columns alpha runs 255, 195, 135, 75, 15, so colours multiplied by alpha
            // on the way would no longer match.
            pixel[3] = static_cast<std::uint8_t>(255 - x * 60);  // transparency must survive
        }
    return image;
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
    const Image original = Checkerboard(5, 3);
    const auto bytes = EncodePng(original);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto decoded = DecodePng(bytes, {}, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(Png, MalformedImageEncodesToNothing) {
    EXPECT_TRUE(EncodePng(Image{}).empty());
    // A picture of 2 x 2 needs 16 bytes; three do not match its stated size.
    EXPECT_TRUE(EncodePng(Image{2, 2, std::vector<std::uint8_t>(3)}).empty());
}

// Overwrites the size in the header, most significant byte first. Width starts at byte 16, after
// the 8-byte signature, the 4-byte chunk length and the 4-byte type; height follows at 20. The
// header's checksum is left as it was, so the cases built on this expect the size to be refused
// whether or not that checksum matches. Needs at least 24 bytes.
std::vector<std::uint8_t> WithSize(std::vector<std::uint8_t> bytes, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

TEST(Png, RefusesBadDataWithAReason) {
    const auto valid = EncodePng(Checkerboard(16, 16));
    ASSERT_GT(valid.size(), 60u);
    auto flipped = valid;
    flipped[valid.size() / 2 + 10] ^= 0x5A;  // inside the pixel data: its checksum no longer matches
    auto badHeaderType = valid;
    // Byte 12 is the first letter of the first chunk's type, so IHDR becomes XHDR.
    badHeaderType[12] = 'X';

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PngLimits limits;
        const char* reason;
    };
    // The cuts follow the layout: 8 bytes are the signature, 20 end within the header's fields,
    // and 33 are the signature plus the whole header chunk (4 + 4 + 13 + 4). The limit cases miss
    // by exactly one, so they also pin that a limit is compared with the true size.
    const Case cases[] = {
        {"empty", {}, {}, "not PNG"},
        {"garbage", std::vector<std::uint8_t>(200, 0x41), {}, "not PNG"},
        {"signature only", {valid.begin(), valid.begin() + 8}, {}, "truncated"},
        {"cut inside the header", {valid.begin(), valid.begin() + 20}, {}, "truncated"},
        {"cut after the header", {valid.begin(), valid.begin() + 33}, {}, "corrupt"},
        {"cut inside the pixels", {valid.begin(), valid.begin() + valid.size() / 2}, {}, "corrupt"},
        {"corrupt pixels", flipped, {}, "corrupt"},
        {"no header chunk first", badHeaderType, {}, "header"},
        {"zero width", WithSize(valid, 0, 16), {}, "bad size"},
        {"over the byte limit", valid, {.maxBytes = valid.size() - 1}, "over the limit"},
        {"too wide", valid, {.maxWidth = 15}, "over the limit"},
        {"too tall", valid, {.maxHeight = 15}, "over the limit"},
        // Refused from the header alone: decoding these pixels would need gigabytes.
        {"huge header", WithSize(valid, 1u << 30, 1u << 30), {}, "over the limit"},
        {"negative size", WithSize(valid, 0x80000000u, 16), {}, "bad size"},
    };
    for (const Case& test : cases) {
        // Fresh for each case, so a reason left by the case before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(DecodePng(test.bytes, test.limits, &error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
    }
    EXPECT_FALSE(DecodePng(flipped));  // no error text wanted
}

/// The chunks of PNG data, and the data made again from chunks with their checksums written anew.
struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Expects whole PNG data, since each stated length is used as it stands. Stored checksums are
// skipped, not kept.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)});
        // The 12 are length, type and checksum, 4 bytes each. A header at 8 with 13 bytes of data
        // puts the next chunk at 33.
        at += 12 + length;
    }
    return chunks;
}

std::vector<std::uint8_t> Assemble(const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put32 = [&png](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    for (const Chunk& chunk : chunks) {
        put32(static_cast<std::uint32_t>(chunk.data.size()));
        // The checksum covers type and data but not the length, so its start is marked after the
        // length is written.
        const std::size_t start = png.size();
        png.insert(png.end(), chunk.type.begin(), chunk.type.end());
        png.insert(png.end(), chunk.data.begin(), chunk.data.end());
        // The CRC-32 that PNG uses, worked out bit by bit: it starts with all bits set and is
        // inverted at the end.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = start; i < png.size(); ++i) {
            crc ^= png[i];
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        put32(crc ^ 0xFFFFFFFFu);
    }
    return png;
}

TEST(Png, InspectionReadsTheSizeAndRefusesDamageWithoutDecoding) {
    const auto valid = EncodePng(Checkerboard(7, 5));
    std::string error;
    const auto info = engine::InspectPng(valid, {}, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->width, 7);
    EXPECT_EQ(info->height, 5);
    const auto chunks = Chunks(valid);
    ASSERT_EQ(chunks.front().type, "IHDR");
    ASSERT_EQ(chunks.back().type, "IEND");
    EXPECT_EQ(Assemble(chunks), valid);  // the helper itself writes what the encoder wrote

    auto flipped = valid;
    flipped[valid.size() / 2 + 10] ^= 0x5A;
    // Each change works on its own copy of the valid chunks. Because the checksums are written
    // anew, the refusal has to come from the structure and not from a checksum.
    const auto with = [&](auto change) {
        auto changed = chunks;
        change(changed);
        return Assemble(changed);
    };
    const auto findData = [](std::vector<Chunk>& list) {
        return std::find_if(list.begin(), list.end(), [](const Chunk& c) { return c.type == "IDAT"; });
    };
    // The middle of the pixel data, wherever the encoder put its chunks.
    std::size_t insideData = 8;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT") {
            // Skips this chunk's length and type and goes halfway into its data, so the cut leaves
            // a stated length longer than what remains.
            insideData += 8 + chunk.data.size() / 2;
            break;
        }
        insideData += 12 + chunk.data.size();
    }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // In the header's data, byte 8 is the bit depth and byte 9 the colour type. Depth 3 is not one
    // PNG has, and colour type 3 means indexed, which needs a palette chunk.
    const Case cases[] = {
        {"not PNG", std::vector<std::uint8_t>(64, 0x41), "not PNG"},
        {"header only", {valid.begin(), valid.begin() + 33}, "ends before its end chunk"},
        {"cut inside the pixels",
         {valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(insideData)},
         "runs past the end"},
        {"a flipped byte", flipped, "checksum"},
        {"no end chunk", with([](auto& c) { c.pop_back(); }), "ends before its end chunk"},
        {"no pixel data", with([&](auto& c) { c.erase(findData(c)); }), "no pixel data"},
        {"data split by another chunk", with([&](auto& c) {
             auto data = findData(c);
             // The last two bytes move to a second IDAT behind a text chunk. They are copied
             // before being erased, and the pieces joined would still be the full stream, so only
             // the gap between them is wrong.
             const Chunk second{"IDAT", std::vector<std::uint8_t>(data->data.end() - 2, data->data.end())};
             data->data.erase(data->data.end() - 2, data->data.end());
             c.insert(c.insert(data + 1, Chunk{"tEXt", {'a', 0, 'b'}}) + 1, second);
         }),
         "split"},
        {"an unknown critical chunk", with([&](auto& c) {
             // A capital first letter marks a chunk as critical, so a reader that does not know it
             // must refuse; the small letter of tEXt lets it be skipped.
             c.insert(findData(c), Chunk{"QXYZ", {1}});
         }),
         "unknown critical"},
        {"a bad pixel format", with([](auto& c) { c.front().data[8] = 3; }), "no valid pixel format"},
        {"indexed without a palette", with([](auto& c) { c.front().data[9] = 3; }), "without a palette"},
    };
    for (const Case& test : cases) {
        EXPECT_FALSE(engine::InspectPng(test.bytes, {}, &error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
    }
    // Chunks that a decoder may skip pass, as they do when decoding.
    const auto annotated = with([&](auto& c) { c.insert(findData(c), Chunk{"tEXt", {'k', 0, 'v'}}); });
    EXPECT_TRUE(engine::InspectPng(annotated));
    EXPECT_TRUE(DecodePng(annotated));
    EXPECT_FALSE(engine::InspectPng(valid, {.maxWidth = 6}, &error));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
}

/// A picture of any PNG pixel format, its rows stored without compression (each row after its filter byte 0).
std::vector<std::uint8_t> HandMadePng(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                                      std::uint8_t colour, const std::vector<std::uint8_t>& rows,
                                      const std::vector<Chunk>& before = {}) {
    // Thirteen bytes: width, height, depth, colour type, then zeros for the standard compression
    // and filtering and no interlacing.
    std::vector<std::uint8_t> header;
    for (const std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(value >> shift));
    header.insert(header.end(), {depth, colour, 0, 0, 0});
    // A zlib header, then one final stored block with its length and the length's complement, low
    // byte first. Three bytes of rows give 03 00 FC FF. The length has 16 bits, so rows may hold
    // at most 65535 bytes.
    std::vector<std::uint8_t> stream{0x78,
                                     0x01,
                                     0x01,
                                     static_cast<std::uint8_t>(rows.size()),
                                     static_cast<std::uint8_t>(rows.size() >> 8),
                                     static_cast<std::uint8_t>(~rows.size()),
                                     static_cast<std::uint8_t>(~rows.size() >> 8)};
    stream.insert(stream.end(), rows.begin(), rows.end());
    // Adler-32 over the uncompressed rows, which closes a zlib stream. Rows {0, 0, 128} end with a
    // = 129 and b = 131, stored as 00 83 00 81, high byte first unlike the block length.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(adler >> shift));
    std::vector<Chunk> chunks{{"IHDR", header}};
    // Palette and transparency go here because they must come before the pixel data.
    chunks.insert(chunks.end(), before.begin(), before.end());
    chunks.push_back({"IDAT", stream});
    chunks.push_back({"IEND", {}});
    return Assemble(chunks);
}

TEST(Png, EveryPixelFormatDecodesToStraightRgba) {
    const Chunk palette{"PLTE", {255, 0, 0, 0, 0, 255}};
    const Chunk paletteAlpha{"tRNS", {128}};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> png;
        std::vector<std::uint8_t> rgba;
    };
    // The palette is red, then blue, and the single alpha byte belongs to red, so blue stays
    // opaque. In the two-bit case 0x44 is 01 00 01 00: blue, red, blue, with the last pair only
    // filling the byte. Sixteen-bit samples come down to eight, 0x8080 becoming 128.
    const Case cases[] = {
        {"grey", HandMadePng(2, 1, 8, 0, {0, 0, 128}), {0, 0, 0, 255, 128, 128, 128, 255}},
        {"grey and alpha", HandMadePng(1, 1, 8, 4, {0, 10, 20}), {10, 10, 10, 20}},
        {"rgb", HandMadePng(1, 2, 8, 2, {0, 1, 2, 3, 0, 4, 5, 6}), {1, 2, 3, 255, 4, 5, 6, 255}},
        {"palette with alpha",
         HandMadePng(2, 1, 8, 3, {0, 0, 1}, {palette, paletteAlpha}),
         {255, 0, 0, 128, 0, 0, 255, 255}},
        {"two-bit palette",
         HandMadePng(3, 1, 2, 3, {0, 0x44}, {palette, paletteAlpha}),
         {0, 0, 255, 255, 255, 0, 0, 128, 0, 0, 255, 255}},
        {"sixteen-bit rgb", HandMadePng(1, 1, 16, 2, {0, 0xFF, 0xFF, 0x80, 0x80, 0, 0}), {255, 128, 0, 255}},
    };
    for (const Case& test : cases) {
        std::string error;
        ASSERT_TRUE(engine::InspectPng(test.png, {}, &error)) << test.name << ": " << error;
        const auto decoded = DecodePng(test.png, {}, &error);
        ASSERT_TRUE(decoded) << test.name << ": " << error;
        EXPECT_EQ(decoded->pixels, test.rgba) << test.name;
    }
}

TEST(Png, LoadsFilesAndRefusesOversizedOnesUnread) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "png_files";
    std::filesystem::create_directories(folder);
    const auto path = folder / "board.png";
    const auto bytes = EncodePng(Checkerboard(4, 4));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded below.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    std::string error;
    const auto loaded = engine::LoadPngFile(path, {}, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->pixels, Checkerboard(4, 4).pixels);

    EXPECT_FALSE(engine::LoadPngFile(path, {.maxBytes = 10}, &error));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    EXPECT_FALSE(engine::LoadPngFile(folder / "missing.png", {}, &error));
    // The message has to name the file that could not be loaded.
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

}  // namespace
