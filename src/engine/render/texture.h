#pragma once

#include "engine/render/image.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// Pixels that can be drawn: an Image kept in memory and copied to the drawing device on first use; a picture
/// of a known size whose pixels are made from their source when first drawn or read, and let go again once
/// the device holds its copy; or a render target whose pixels live only on the device (cameras and code draw
/// into it).
class Texture {
public:
    /// Makes the pixels of a picture again and again, the same each time; nothing, and the reason in error,
    /// when it cannot.
    using PixelSource = std::function<std::optional<Image>(std::string& error)>;

    /// The device's copy of a texture; the renderer that made it owns its meaning.
    class DeviceCopy {
    public:
        virtual ~DeviceCopy() = default;
    };

    /// smooth: filtered when scaled; off for pixel-exact pictures such as rendered icons.
    explicit Texture(Image image, bool smooth = true);
    /// A picture of width x height whose pixels the source makes on first use. Pixels that it cannot make,
    /// or makes of another size, are logged as an error and drawn transparent.
    Texture(int width, int height, PixelSource source, bool smooth = true);
    static std::shared_ptr<Texture> CreateTarget(int width, int height, bool smooth = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Starts making the pixels of a picture with a source on a worker thread, so that its first draw or read
    /// finds them made or waits only for the rest. The source must be safe to run beside the main thread; a
    /// texture that holds its pixels, or has no source, is left as it is.
    void MakeAhead() const;
    /// For what is about to draw the picture: starts making its pixels ahead when the device holds no copy of
    /// it yet and it is large enough for a worker to pay; a small one is made on first use.
    void MakeAheadForShow() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsTarget() const { return target_; }
    bool Smooth() const { return smooth_; }
    /// The pixels, made from the source if they are not in memory; empty for a render target. The reference
    /// holds until the texture is next drawn or changed.
    const Image& Pixels() const;
    /// Whether the pixels are in memory now (a picture with a source holds them only between its first use
    /// and its copy to the device, or after it is read).
    bool HoldsPixels() const { return !image_.pixels.empty(); }

    /// Replaces the pixels (not for a render target); the device copy follows on the next draw. The source,
    /// if any, is dropped: these pixels are the texture's own from now on.
    void Update(Image image);
    /// Replaces rows [first, end) of the pixels with those of an image of the same size and keeps the rest, so
    /// that a device copy brings only these rows up to date; an image of another size, or a texture that
    /// does not hold its pixels, is replaced whole, as by Update.
    void UpdateRows(const Image& image, int first, int end);
    /// Counts the changes of the pixels, so that a device copy knows when it is stale.
    std::uint64_t Revision() const { return revision_; }
    /// For the renderer: the rows [first, end) whose pixels changed since the revision `since`; all of them
    /// when it cannot tell, none when there is no change.
    std::pair<int, int> RowsChangedSince(std::uint64_t since) const;
    /// For the renderer, once its copy holds the pixels of this revision: further changes of rows are told
    /// from this revision on.
    void CountRowsFromHere() const;

    /// The same shape in white with the same alpha, made on first use: tinted, it draws outlines and masks.
    /// Nothing for a render target.
    const Texture* Silhouette() const;

    // For the renderer: its copy of this texture.
    DeviceCopy* Device() const { return device_.get(); }
    void SetDevice(std::unique_ptr<DeviceCopy> copy) const { device_ = std::move(copy); }
    /// For the renderer, once its copy is made: lets the pixels in memory go when the source can make them
    /// again; they stay otherwise.
    void ReleasePixels() const;

private:
    Texture(int width, int height, bool smooth);
    /// The source's pixels; nothing, with the fault logged, when it fails or makes another size.
    std::optional<Image> MakePixels() const;

    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    bool smooth_ = true;
    mutable Image image_;
    mutable PixelSource source_;
    /// The pixels being made by MakeAhead, with the reason when they cannot be.
    mutable std::future<std::pair<std::optional<Image>, std::string>> ahead_;
    std::uint64_t revision_ = 1;
    /// Between revision rowsBase_ and this one only the rows [rowsFirst_, rowsEnd_) changed.
    mutable std::uint64_t rowsBase_ = 1;
    mutable int rowsFirst_ = 0, rowsEnd_ = 0;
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
