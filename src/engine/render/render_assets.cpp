#include "engine/render/render_assets.h"

#include "engine/assets/asset_store.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <filesystem>
#include <fstream>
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

float ReadNumber(const nlohmann::json& value, const std::string& place) {
    if (!value.is_number()) throw ContentError(place + ": expected a number");
    return value.get<float>();
}

std::shared_ptr<const SpriteSheet> LoadSheet(std::string_view path, AssetStore& store) {
    const std::string file = std::string(path) + ".sheet.json";
    const nlohmann::json document = nlohmann::json::parse(store.ReadText(file), nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw ContentError(file + ": not a JSON object");
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = store.Get<Texture>(std::string(path) + ".png");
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
