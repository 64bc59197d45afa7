#include "engine/render/render_assets.h"

#include "engine/assets/asset_store.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/sheet_pixels.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

bool HasExtension(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

/// The bytes of a file, refused before reading when it is larger than a picture may be; nothing, with the
/// reason in error, when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBounded(const std::filesystem::path& file, const std::string& path,
                                                     std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        error = "cannot read \"" + path + "\"";
        return std::nullopt;
    }
    if (size > PngLimits{}.maxBytes) {
        error = path + ": the file is larger than a picture may be";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read \"" + path + "\"";
        return std::nullopt;
    }
    return bytes;
}

/// The bytes of a picture as they were read and checked at load, handed to its first decode.
class CheckedBytes {
public:
    explicit CheckedBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    /// The bytes the first time; nothing after that.
    std::optional<std::vector<std::uint8_t>> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(bytes_, std::nullopt);
    }

private:
    std::mutex mutex_;
    std::optional<std::vector<std::uint8_t>> bytes_;
};

/// Pictures of a whole screen or more are backdrops, shown as soon as their scene is: their decoding, the
/// longest of all, starts on a worker as they load rather than holding up their first frame.
constexpr long long kMadeAheadPixels = 1920LL * 1080;

/// A picture is checked whole at load (its header, every chunk and checksum), so that a damaged file is
/// refused there; its pixels are decoded only when it is first drawn or read, or on a worker once something that
/// draws it comes into view (Texture::MakeAheadForShow), since most pictures that a scene or the item records
/// name are never shown in a run.
std::shared_ptr<const Texture> LoadTexture(std::string_view path, AssetStore& store) {
    const std::string name = HasExtension(path) ? std::string(path) : std::string(path) + ".png";
    const std::filesystem::path file = store.Resolve(name);
    std::string error;
    auto bytes = ReadBounded(file, name, error);
    if (!bytes) throw ContentError(error);
    const auto info = InspectPng(*bytes, PngLimits{}, &error);
    if (!info) throw ContentError(name + ": " + error);
    // A picture made ahead is decoded now, from the bytes just checked rather than from its file read again;
    // a later decode, once its pixels have been let go, reads the file.
    const bool ahead = static_cast<long long>(info->width) * info->height >= kMadeAheadPixels;
    auto checked = ahead ? std::make_shared<CheckedBytes>(std::move(*bytes)) : nullptr;
    // The source reads only its own file and bytes, and copies: it may run on a worker.
    auto texture = std::make_shared<const Texture>(info->width, info->height,
                                                   [file, name, checked](std::string& fault) -> std::optional<Image> {
                                                       auto read = checked ? checked->Take() : std::nullopt;
                                                       if (!read) read = ReadBounded(file, name, fault);
                                                       if (!read) return std::nullopt;
                                                       auto image = DecodePng(*read, PngLimits{}, &fault);
                                                       if (!image) fault = name + ": " + fault;
                                                       return image;
                                                   });
    if (ahead) texture->MakeAhead();
    return texture;
}

/// Sheets of at least this many pixels (a megabyte on the device) give each sprite a picture of its own: their
/// sprites are mostly drawn a few at a time (a worn item, a prop, a panel's frame), and the space between them is
/// empty. A smaller sheet stays one picture.
constexpr long long kSplitSheetPixels = 512LL * 512;
/// Frames that a large sheet's decoded pixels stay after the last of its sprites was made from them.
constexpr std::uint64_t kSheetPixelsKeptFrames = 120;

/// The size that a PNG file's header gives, read without the rest of the file; nothing when it has none.
std::optional<glm::ivec2> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint8_t header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const auto number = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t width = number(16), height = number(20);
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) return std::nullopt;
    return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}

/// The decoded pixels of a large sheet, shared by the sources of its sprites, which may run on workers.
class SheetPixels : public std::enable_shared_from_this<SheetPixels> {
public:
    SheetPixels(std::filesystem::path file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}

    /// The part of the sheet, decoding it when its pixels are not held; nothing, with the reason in error, when
    /// the sheet cannot be read.
    std::optional<Image> Part(const RectI& rect, std::string& error);
    /// For the sweep: lets the pixels go when they were not used since the frame `before`; whether they went.
    bool ForgetIfIdleSince(std::uint64_t before);

private:
    const std::filesystem::path file_;
    const std::string name_;
    std::mutex mutex_;
    std::shared_ptr<const Image> pixels_;
    std::uint64_t used_ = 0;  ///< the frame of the last use
};

std::mutex sheetsMutex;
/// The sheets that hold decoded pixels now, and the frames counted by the sweep.
std::vector<std::weak_ptr<SheetPixels>> holdingSheets;
std::uint64_t sheetFrames = 0;

std::optional<Image> SheetPixels::Part(const RectI& rect, std::string& error) {
    std::shared_ptr<const Image> sheet;
    {
        const std::lock_guard lock(mutex_);
        if (!pixels_) {
            auto bytes = ReadBounded(file_, name_, error);
            if (!bytes) return std::nullopt;
            auto image = DecodePng(*bytes, PngLimits{}, &error);
            if (!image) {
                error = name_ + ": " + error;
                return std::nullopt;
            }
            pixels_ = std::make_shared<const Image>(std::move(*image));
            const std::lock_guard sheets(sheetsMutex);
            holdingSheets.push_back(weak_from_this());
        }
        sheet = pixels_;
        const std::lock_guard sheets(sheetsMutex);
        used_ = sheetFrames;
    }
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > sheet->width || rect.y + rect.h > sheet->height) {
        error = name_ + ": a sprite lies outside the picture";
        return std::nullopt;
    }
    Image part{rect.w, rect.h, std::vector<std::uint8_t>(static_cast<std::size_t>(rect.w) * rect.h * 4)};
    for (int y = 0; y < rect.h; ++y)
        std::memcpy(part.Row(y), sheet->Row(rect.y + y) + static_cast<std::size_t>(rect.x) * 4,
                    static_cast<std::size_t>(rect.w) * 4);
    return part;
}

bool SheetPixels::ForgetIfIdleSince(std::uint64_t before) {
    std::shared_ptr<const Image> forgotten;  // freed outside the lock
    const std::lock_guard lock(mutex_);
    if (used_ >= before) return false;
    forgotten = std::move(pixels_);
    return true;
}

float ReadNumber(const nlohmann::json& value, const std::string& place) {
    if (!value.is_number()) throw ContentError(place + ": expected a number");
    return value.get<float>();
}

std::shared_ptr<const SpriteSheet> LoadSheet(std::string_view path, AssetStore& store) {
    const std::string file = std::string(path) + ".sheet.json";
    const nlohmann::json document = nlohmann::json::parse(store.ReadText(file), nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw ContentError(file + ": not a JSON object");
    auto sheet = std::make_shared<SpriteSheet>();
    const std::string picture = std::string(path) + ".png";
    const std::filesystem::path pictureFile = store.Resolve(picture);
    std::shared_ptr<SheetPixels> pixels;
    if (const auto size = PngSize(pictureFile);
        size && static_cast<long long>(size->x) * size->y >= kSplitSheetPixels) {
        // Checked whole now, as any picture is; the sheet as one picture is made only if something reads it.
        std::string error;
        const auto bytes = ReadBounded(pictureFile, picture, error);
        if (!bytes) throw ContentError(error);
        const auto info = InspectPng(*bytes, PngLimits{}, &error);
        if (!info) throw ContentError(picture + ": " + error);
        pixels = std::make_shared<SheetPixels>(pictureFile, picture);
        sheet->texture = std::make_shared<const Texture>(
            info->width, info->height, [pixels, whole = RectI{0, 0, info->width, info->height}](std::string& fault) {
                return pixels->Part(whole, fault);
            });
    } else {
        sheet->texture = store.Get<Texture>(picture);
    }
    float pixelsPerUnit = 64;
    for (const auto& [key, value] : document.items()) {
        if (key == "pixelsPerUnit") {
            pixelsPerUnit = ReadNumber(value, file + ": pixelsPerUnit");
            if (!(pixelsPerUnit > 0)) throw ContentError(file + ": pixelsPerUnit must be above 0");
        } else if (key != "sprites") {
            throw ContentError(file + ": unknown key \"" + key + "\"");
        }
    }
    if (!document.contains("sprites") || !document["sprites"].is_object())
        throw ContentError(file + ": sprites: expected an object of named sprites");
    for (const auto& [name, entry] : document["sprites"].items()) {
        const std::string place = file + ": sprites/" + name;
        if (!entry.is_object()) throw ContentError(place + ": expected an object");
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = sheet->texture;
        sprite->pixelsPerUnit = pixelsPerUnit;
        bool hasRect = false;
        for (const auto& [key, value] : entry.items()) {
            const std::string at = place + "/" + key;
            const std::size_t count = key == "pivot" ? 2 : 4;
            if (key != "rect" && key != "pivot" && key != "border")
                throw ContentError(place + ": unknown key \"" + key + "\"");
            if (!value.is_array() || value.size() != count)
                throw ContentError(at + ": expected " + std::to_string(count) + " numbers");
            float numbers[4] = {};
            for (std::size_t i = 0; i < count; ++i) numbers[i] = ReadNumber(value[i], at);
            if (key == "rect") {
                hasRect = true;
                for (std::size_t i = 0; i < 4; ++i)
                    if (!value[i].is_number_integer()) throw ContentError(at + ": expected whole pixels");
                sprite->rect = {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                                static_cast<int>(numbers[2]), static_cast<int>(numbers[3])};
            } else if (key == "pivot") {
                sprite->pivot = {numbers[0], numbers[1]};
            } else {
                sprite->border = {numbers[0], numbers[1], numbers[2], numbers[3]};
            }
        }
        if (!hasRect) throw ContentError(place + ": rect is required");
        const RectI& rect = sprite->rect;
        if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > sheet->texture->Width() ||
            rect.y + rect.h > sheet->texture->Height())
            throw ContentError(place + ": rect lies outside the picture");
        const glm::vec4 border = sprite->border;
        if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.w ||
            border.y + border.w > rect.h)
            throw ContentError(place + ": border does not fit the rect");
        if (pixels) {
            // The sprite's own picture, its part of the sheet; its pivot and border stay as they are.
            sprite->texture = std::make_shared<const Texture>(
                rect.w, rect.h, [pixels, rect](std::string& fault) { return pixels->Part(rect, fault); });
            sprite->rect = {0, 0, rect.w, rect.h};
        }
        sheet->sprites.emplace(name, std::move(sprite));
    }
    return sheet;
}

std::shared_ptr<const Sprite> LoadSprite(std::string_view path, AssetStore& store) {
    const auto colon = path.find(':');
    if (colon == std::string_view::npos) {
        auto texture = store.Get<Texture>(std::string(path) + ".png");
        const auto slash = path.rfind('/');
        return Sprite::FromTexture(texture,
                                   std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    }
    const auto sheet = store.Get<SpriteSheet>(path.substr(0, colon));
    const auto name = path.substr(colon + 1);
    const auto found = sheet->sprites.find(name);
    if (found == sheet->sprites.end())
        throw ContentError("no sprite \"" + std::string(name) + "\" in " + std::string(path.substr(0, colon)) +
                           ".sheet.json");
    return found->second;
}

}  // namespace

void ForgetIdleSheetPixels() {
    std::vector<std::shared_ptr<SheetPixels>> holding;
    std::uint64_t before = 0;
    {
        const std::lock_guard lock(sheetsMutex);
        ++sheetFrames;
        if (holdingSheets.empty()) return;
        before = sheetFrames > kSheetPixelsKeptFrames ? sheetFrames - kSheetPixelsKeptFrames : 0;
        for (const auto& sheet : holdingSheets)
            if (auto held = sheet.lock()) holding.push_back(std::move(held));
        holdingSheets.clear();
    }
    std::vector<std::weak_ptr<SheetPixels>> kept;
    for (const auto& sheet : holding)
        if (!sheet->ForgetIfIdleSince(before)) kept.push_back(sheet);
    const std::lock_guard lock(sheetsMutex);
    holdingSheets.insert(holdingSheets.end(), kept.begin(), kept.end());
}

void RegisterRenderAssets(AssetStore& store) {
    store.SetLoader<Texture>(LoadTexture);
    store.SetLoader<SpriteSheet>(LoadSheet);
    store.SetLoader<Sprite>(LoadSprite);
    RegisterMaterialAssets(store);
    store.SetLoader<SortingLayers>([](std::string_view path, AssetStore& assets) {
        return std::make_shared<const SortingLayers>(SortingLayers::Parse(assets.ReadText(path), path));
    });
}

}  // namespace engine
