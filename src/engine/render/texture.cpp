/*
 * Keeps the pixels of a texture in memory and tracks what a device copy still has to bring up to
 * date. Pixels come from a given image or from a source that runs on first read, or earlier on a
 * worker started by MakeAhead. The worker's future is taken by MakePixels, dropped by Update, or
 * given up by ForgetUnclaimedPixels, with a mutex-guarded map listing those still waiting. Each
 * change raises a revision, and a range of rows tells a copy made at the base revision how little
 * it must refresh.
 */
#include "engine/render/texture.h"

#include "engine/assets/asset_store.h"
#include "engine/render/made_ahead.h"
#include "engine/services/log.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Expects four bytes for each pixel, so 2 x 3 needs 24. The signs are tested first, because a
// negative size would turn into a huge one in the cast, and the cast keeps the product out of int.
bool Whole(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

/// Below this many pixels a picture decodes in well under a millisecond: a worker would cost more than it saves.
constexpr long long kShownAheadPixels = 256LL * 256;

using MadeAhead = std::future<std::pair<std::optional<Image>, std::string>>;

/// The pixels being made ahead that no draw or read has taken yet, by picture: where they are kept, and whether
/// a sweep has already found them waiting.
struct Unclaimed {
    // Points at the texture's own ahead_ member. Textures cannot be copied or moved, and the
    // destructor removes the entry, so the pointer does not outlive its target.
    MadeAhead* pixels = nullptr;
    bool seen = false;
};
// Held for each access to the map, but not while pixels are being made or freed.
std::mutex unclaimedMutex;
std::unordered_map<const Texture*, Unclaimed> unclaimed;

// Does nothing for a texture without an entry, so callers need not know whether MakeAhead ever
// ran.
void Claimed(const Texture* texture) {
    const std::lock_guard lock(unclaimedMutex);
    unclaimed.erase(texture);
}

}  // namespace

// Works over two sweeps: the first marks an entry as seen, and a later one drops it if it is still
// unclaimed and finished. The texture's future is then invalid, so its next use runs the source
// directly.
std::size_t ForgetUnclaimedPixels() {
    std::vector<MadeAhead> forgotten;
    {
        const std::lock_guard lock(unclaimedMutex);
        for (auto it = unclaimed.begin(); it != unclaimed.end();) {
            // Pixels still being made are waited for at a later sweep rather than here.
            Unclaimed& entry = it->second;
            // A wait of zero seconds only asks whether the worker is done, so the lock is never
            // held for its sake.
            if (entry.seen && entry.pixels->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                forgotten.push_back(std::move(*entry.pixels));
                it = unclaimed.erase(it);
            } else {
                entry.seen = true;
                ++it;
            }
        }
    }
    return forgotten.size();  // the pixels go with `forgotten`, outside the lock
}

Texture::Texture(Image image, bool smooth)
    : width_(image.width), height_(image.height), smooth_(smooth), image_(std::move(image)) {
    // Tests the member, as the parameter has already been moved from.
    if (!Whole(image_)) throw std::invalid_argument("a texture needs an image with pixels");
}

Texture::Texture(int width, int height, PixelSource source, bool smooth)
    : width_(width), height_(height), smooth_(smooth), source_(std::move(source)) {
    if (width <= 0 || height <= 0 || !source_) throw std::invalid_argument("a picture needs a size and a source");
}

Texture::Texture(int width, int height, bool smooth) : width_(width), height_(height), target_(true), smooth_(smooth) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render target needs a size");
}

// The entry has to go while ahead_ still exists, since the map points to it. Destroying a future
// from std::async then waits for its worker, so this can block while pixels are being made.
Texture::~Texture() { Claimed(this); }

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, bool smooth) {
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<Texture>(new Texture(width, height, smooth));
}

void Texture::MakeAhead() const {
    if (!source_ || HoldsPixels() || ahead_.valid()) return;
    try {
        // The worker gets its own copy of the source and never touches the texture, so source_ may
        // be reset meanwhile. The async policy forces a thread; the default one might put the work
        // off until get().
        ahead_ = std::async(std::launch::async, [source = source_] {
            std::string error;
            std::optional<Image> made = source(error);
            return std::make_pair(std::move(made), std::move(error));
        });
        // Registered only once the future is in place: if std::async throws, no entry is left
        // behind.
        const std::lock_guard lock(unclaimedMutex);
        unclaimed[this] = {&ahead_, false};
    } catch (const std::system_error&) {
        // No thread to spare: the pixels are made on first use, as without this call.
    }
}

void Texture::MakeAheadForShow() const {
    // The product is taken in long long so that a large size cannot overflow. A 256 x 256 picture
    // just reaches the limit and 255 x 256 does not.
    if (device_ || static_cast<long long>(width_) * height_ < kShownAheadPixels) return;
    MakeAhead();
}

std::optional<Image> Texture::MakePixels() const {
    std::string error;
    std::optional<Image> made;
    // Taking the result waits for a worker that is still busy and leaves the future invalid, so a
    // later call runs the source again.
    if (ahead_.valid()) {
        Claimed(this);
        auto result = ahead_.get();
        made = std::move(result.first);
        error = std::move(result.second);
    } else {
        made = source_(error);
    }
    // The size was promised before the pixels existed and callers may have used it already, so an
    // image of another size counts as a failure.
    if (made && Whole(*made) && made->width == width_ && made->height == height_) return made;
    if (made)
        error = "its pixels are " + std::to_string(made->width) + " x " + std::to_string(made->height) +
                " rather than " + std::to_string(width_) + " x " + std::to_string(height_);
    Log::Error("a picture cannot be drawn: {}", error);
    return std::nullopt;
}

const Image& Texture::Pixels() const {
    // A render target has no source and passes straight through with its empty image.
    if (image_.pixels.empty() && source_) {
        if (auto made = MakePixels()) {
            image_ = std::move(*made);
        } else {
            // What failed once would fail again: the transparent stand-in becomes the texture's own.
            image_ = Image{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
            // Without a source ReleasePixels keeps the transparent image and this function does
            // not try again, so the error is not logged at each draw.
            source_ = nullptr;
        }
    }
    return image_;
}

// Pixels without a source exist nowhere else in memory and are kept.
void Texture::ReleasePixels() const {
    if (source_) image_ = Image{};
}

// Both checks come before any change, so a throw leaves the texture as it was. The call may block
// until a running worker has finished.
void Texture::Update(Image image) {
    if (target_) throw std::logic_error("a render target has no pixels in memory");
    if (!Whole(image)) throw std::invalid_argument("a texture needs an image with pixels");
    Claimed(this);
    if (ahead_.valid()) ahead_.wait();  // the source's pixels are not wanted any more
    ahead_ = {};
    width_ = image.width;
    height_ = image.height;
    image_ = std::move(image);
    source_ = nullptr;
    ++revision_;
    // Moving the base to the new revision makes a copy of any earlier revision refresh whole:
    // going from 1 to 2, RowsChangedSince(1) returns all rows.
    rowsBase_ = revision_;
    rowsFirst_ = rowsEnd_ = 0;
}

void Texture::UpdateRows(const Image& image, int first, int end) {
    if (target_) throw std::logic_error("a render target has no pixels in memory");
    if (image.width != width_ || image.height != height_ || source_ || !HoldsPixels() || !Whole(image)) {
        Update(image);
        return;
    }
    // Clamping end from first upwards turns a reversed range into an empty one. With height 10,
    // rows 8 to 20 become 8 to 10. An empty range returns before the revision moves, so no copy
    // goes stale for nothing.
    first = std::clamp(first, 0, height_);
    end = std::clamp(end, first, height_);
    if (first == end) return;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::copy(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * first),
              image.pixels.begin() + static_cast<std::ptrdiff_t>(row * end),
              image_.pixels.begin() + static_cast<std::ptrdiff_t>(row * first));
    // An empty range is replaced rather than merged, or its zero would pull the start to row 0.
    // Otherwise one span covers both changes: 2 to 4 and 10 to 12 become 2 to 12.
    if (rowsFirst_ == rowsEnd_) {
        rowsFirst_ = first;
        rowsEnd_ = end;
    } else {
        rowsFirst_ = std::min(rowsFirst_, first);
        rowsEnd_ = std::max(rowsEnd_, end);
    }
    ++revision_;
}

// With the base at 5 and rows 2 to 4 and 6 to 8 changed since, the revision is 7: asking from 7
// gives none, from 5 gives 2 to 8, and from 6 gives all rows, as steps in between are not
// recorded.
std::pair<int, int> Texture::RowsChangedSince(std::uint64_t since) const {
    if (since == revision_) return {0, 0};
    if (since == rowsBase_) return {rowsFirst_, rowsEnd_};
    return {0, height_};
}

// Call it only after the copy has taken the changed rows, because the range is forgotten here. A
// copy left at an older revision gets all rows next time.
void Texture::CountRowsFromHere() const {
    rowsBase_ = revision_;
    rowsFirst_ = rowsEnd_ = 0;
}

const Texture* Texture::Silhouette() const {
    if (target_) return nullptr;
    // A new revision replaces the silhouette, which ends the life of a pointer returned earlier,
    // so callers should ask again rather than keep it.
    if (!silhouette_ || silhouetteRevision_ != revision_) {
        // Made, like the picture, only when drawn, from the pixels in memory or else from the picture's source
        // (without keeping them: the picture's own copy may already be on the device).
        silhouette_ = std::make_unique<Texture>(
            width_, height_,
            [this](std::string& error) -> std::optional<Image> {
                // The lambda holds this, which works because the texture owns the silhouette. The
                // image is a copy, so whitening leaves the picture's own pixels alone.
                std::optional<Image> white;
                if (HoldsPixels() || !source_)
                    white = Pixels();
                else
                    white = source_(error);
                if (!white) return std::nullopt;
                // Alpha, the fourth byte, is left as it is. The source's image has not been
                // checked for size yet, so the bound also copes with a length that is no multiple
                // of four; the silhouette's own MakePixels checks it afterwards.
                for (std::size_t i = 0; i + 3 < white->pixels.size(); i += 4)
                    white->pixels[i] = white->pixels[i + 1] = white->pixels[i + 2] = 255;
                return white;
            },
            smooth_);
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
        // A picture that the store cannot give is reported through the reader, just like a value
        // of the wrong type.
        reader.Fail(error.what());
    }
}

}  // namespace engine
