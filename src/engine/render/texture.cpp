#include "engine/render/texture.h"

#include "engine/assets/asset_store.h"

#include <stdexcept>

namespace engine {

Texture::Texture(Image image, bool smooth)
    : width_(image.width), height_(image.height), smooth_(smooth), image_(std::move(image)) {
    if (width_ <= 0 || height_ <= 0 || image_.pixels.size() != static_cast<std::size_t>(width_) * height_ * 4)
        throw std::invalid_argument("a texture needs an image with pixels");
}

Texture::Texture(int width, int height, bool smooth) : width_(width), height_(height), target_(true), smooth_(smooth) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render target needs a size");
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, bool smooth) {
    return std::shared_ptr<Texture>(new Texture(width, height, smooth));
}

void Texture::Update(Image image) {
    if (target_) throw std::logic_error("a render target has no pixels in memory");
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw std::invalid_argument("a texture needs an image with pixels");
    width_ = image.width;
    height_ = image.height;
    image_ = std::move(image);
    ++revision_;
}

const Texture* Texture::Silhouette() const {
    if (target_) return nullptr;
    if (!silhouette_ || silhouetteRevision_ != revision_) {
        Image white = image_;
        for (std::size_t i = 0; i < white.pixels.size(); i += 4) {
            white.pixels[i] = white.pixels[i + 1] = white.pixels[i + 2] = 255;
        }
        silhouette_ = std::make_unique<Texture>(std::move(white), smooth_);
        silhouetteRevision_ = revision_;
    }
    return silhouette_.get();
}

void FieldCodec<std::shared_ptr<const Texture>>::Read(const nlohmann::json& value,
                                                      std::shared_ptr<const Texture>& field, FieldReader& reader) {
    if (value.is_null()) {
        field.reset();
        return;
    }
    if (!value.is_string()) reader.Fail("expected the asset path of a picture");
    try {
        field = reader.Assets().Get<Texture>(value.get<std::string>());
    } catch (const ContentError& error) {
        reader.Fail(error.what());
    }
}

}  // namespace engine
