#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::DecodePng;
using engine::EncodePng;
using engine::Image;
using engine::PngLimits;

Image Checkerboard(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.Row(y) + x * 4;
            pixel[0] = static_cast<std::uint8_t>(x * 40);
            pixel[1] = static_cast<std::uint8_t>(y * 90);
            pixel[2] = (x + y) % 2 ? 255 : 0;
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
    EXPECT_TRUE(EncodePng(Image{2, 2, std::vector<std::uint8_t>(3)}).empty());
}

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
    badHeaderType[12] = 'X';

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PngLimits limits;
        const char* reason;
    };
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
        std::string error;
        EXPECT_FALSE(DecodePng(test.bytes, test.limits, &error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
    }
    EXPECT_FALSE(DecodePng(flipped));  // no error text wanted
}

TEST(Png, LoadsFilesAndRefusesOversizedOnesUnread) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "png_files";
    std::filesystem::create_directories(folder);
    const auto path = folder / "board.png";
    const auto bytes = EncodePng(Checkerboard(4, 4));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    std::string error;
    const auto loaded = engine::LoadPngFile(path, {}, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->pixels, Checkerboard(4, 4).pixels);

    EXPECT_FALSE(engine::LoadPngFile(path, {.maxBytes = 10}, &error));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    EXPECT_FALSE(engine::LoadPngFile(folder / "missing.png", {}, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

}  // namespace
