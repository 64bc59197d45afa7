#pragma once

#include "engine/render/image.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <memory>

namespace engine {

/// Pixels that can be drawn: either an Image kept in memory and copied to the drawing device on first use,
/// or a render target whose pixels live only on the device (cameras and code draw into it).
class Texture {
public:
    /// The device's copy of a texture; the renderer that made it owns its meaning.
    class DeviceCopy {
    public:
        virtual ~DeviceCopy() = default;
    };

    /// smooth: filtered when scaled; off for pixel-exact pictures such as rendered icons.
    explicit Texture(Image image, bool smooth = true);
    static std::shared_ptr<Texture> CreateTarget(int width, int height, bool smooth = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsTarget() const { return target_; }
    bool Smooth() const { return smooth_; }
    /// The pixels in memory; empty for a render target.
    const Image& Pixels() const { return image_; }

    /// Replaces the pixels (not for a render target); the device copy follows on the next draw.
    void Update(Image image);
    /// Counts the changes of the pixels, so that a device copy knows when it is stale.
    std::uint64_t Revision() const { return revision_; }

    /// The same shape in white with the same alpha, made on first use: tinted, it draws outlines and masks.
    /// Nothing for a render target.
    const Texture* Silhouette() const;

    // For the renderer: its copy of this texture.
    DeviceCopy* Device() const { return device_.get(); }
    void SetDevice(std::unique_ptr<DeviceCopy> copy) const { device_ = std::move(copy); }

private:
    Texture(int width, int height, bool smooth);

    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    bool smooth_ = true;
    Image image_;
    std::uint64_t revision_ = 1;
    mutable std::unique_ptr<DeviceCopy> device_;
    mutable std::unique_ptr<Texture> silhouette_;
    mutable std::uint64_t silhouetteRevision_ = 0;
};

/// Authored as the asset path of a picture ("art/items/legs/jeans", the PNG's extension optional); null for
/// none.
template <>
struct FieldCodec<std::shared_ptr<const Texture>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const Texture>& field, FieldReader& reader);
};

}  // namespace engine
