#include "engine/render/display.h"

#include "engine/render/large_pages.h"
#include "engine/render/texture.h"
#include "engine/services/log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

/// Blocks of at least this many bytes are worth large pages.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

/// The device copy of a texture. SDL frees a renderer's textures with it, so a copy frees its own only while
/// its renderer lives.
class SdlCopy;

/// What a renderer's copies share with it while it lives: the copies of pictures that it made, so that those
/// not drawn for a while can go.
struct Copies {
    std::unordered_set<SdlCopy*> pictures;
};

class SdlCopy final : public Texture::DeviceCopy {
public:
    SdlCopy(SDL_Texture* texture, SDL_Renderer* owner, std::weak_ptr<void> life, std::uint64_t revision, bool opaque,
            bool shared)
        : texture_(texture),
          owner_(owner),
          life_(std::move(life)),
          revision_(revision),
          opaque_(opaque),
          shared_(shared),
          serial_(++made_) {}
    ~SdlCopy() override {
        if (const auto life = life_.lock()) {
            static_cast<Copies*>(life.get())->pictures.erase(this);
            SDL_DestroyTexture(texture_);
        }
    }

    bool BelongsTo(SDL_Renderer* renderer, const std::shared_ptr<void>& life) const {
        return owner_ == renderer && !life_.expired() && life_.lock() == life;
    }
    bool OwnerLives() const { return !life_.expired(); }

    SDL_Texture* texture_;
    SDL_Renderer* owner_;
    std::weak_ptr<void> life_;
    std::uint64_t revision_;
    bool opaque_;  ///< every pixel of full alpha: drawn over, it covers without blending
    /// Drawn by more than one living renderer (the frame's and an offscreen picture's): each takes the copy in
    /// turn, so the pixels in memory stay rather than being decoded again at every turn.
    bool shared_;
    /// Names this copy among all that were ever made, so that what is kept for it is never taken for another's.
    std::uint64_t serial_;
    /// A picture's copy (not a target's): its picture, its size on the device and the last frame that drew it.
    const Texture* picture_ = nullptr;
    std::size_t bytes_ = 0;
    std::uint64_t drawn_ = 0;

private:
    static inline std::uint64_t made_ = 0;
};

/// The layout of every texture on the device. The processor's renderer has its quickest blending and filling
/// for it; the pixels in memory (RGBA bytes) are reordered as they are copied over.
constexpr Uint32 kDeviceFormat = SDL_PIXELFORMAT_ARGB8888;

/// Writes the pixels of the rows [first, end) in the device's layout into rows of pitch bytes, the first at
/// out; whether every one is opaque.
bool ToDevice(const Image& image, void* out, int pitch, int first, int end) {
    // A pixel read as one little-endian word of its bytes R, G, B, A is A B G R from the top: the device's
    // A R G B is the same word with its lowest and third bytes swapped.
    Uint32 alphas = 0xFF000000u;
    std::vector<Uint32> words(static_cast<std::size_t>(image.width));
    for (int y = first; y < end; ++y) {
        std::memcpy(words.data(), image.Row(y), words.size() * 4);
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(out) + static_cast<std::size_t>(y - first) * pitch);
        for (std::size_t x = 0; x < words.size(); ++x) {
            const Uint32 word = SDL_SwapLE32(words[x]);
            row[x] = (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
            alphas &= word;
        }
    }
    return (alphas & 0xFF000000u) == 0xFF000000u;
}

SDL_BlendMode ToSdl(Blend blend) {
    switch (blend) {
        case Blend::replace:
            return SDL_BLENDMODE_NONE;
        case Blend::add:
            return SDL_BLENDMODE_ADD;
        case Blend::multiply:
            return SDL_BLENDMODE_MOD;
        case Blend::alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 ToByte(float value) { return ChannelByte(value); }

/// Blends a colour over pixels in the device's layout.
void BlendOver(std::span<Uint32> pixels, SDL_Color color) {
    // Each channel as the device's blended fill works it out: the colour weighted by its alpha, over what is
    // there weighted by the rest, each product divided down to a byte. One colour makes each channel a
    // function of its old byte alone: a table of the 256 answers for each.
    const std::uint32_t alpha = color.a, rest = 255 - alpha;
    std::array<std::array<Uint32, 256>, 4> table{};
    const std::array<std::uint32_t, 4> over{alpha, color.r * alpha / 255, color.g * alpha / 255, color.b * alpha / 255};
    for (std::uint32_t value = 0; value < 256; ++value)
        for (int channel = 0; channel < 4; ++channel)
            table[channel][value] = (rest * value / 255 + over[channel]) << (24 - 8 * channel);
    for (Uint32& pixel : pixels)
        pixel = table[0][pixel >> 24] | table[1][(pixel >> 16) & 0xFF] | table[2][(pixel >> 8) & 0xFF] |
                table[3][pixel & 0xFF];
}

SDL_Rect Intersect(const SDL_Rect& a, const RectI& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

/// The device's own memory: large blocks (the pixels of a target or a picture of a screen) are advised onto
/// large pages, the rest is as the system's. Every block comes from the system's allocator, so that each is
/// freed alike.
void* LargeAwareMalloc(std::size_t size) {
    void* block = std::malloc(size);
    AdviseLargePages(block, size);
    return block;
}
void* LargeAwareCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t bytes = count * size;
    if (bytes < kLargeBlock) return std::calloc(count, size);
    // Zeroed after the advice, so that the zeroing already takes large pages.
    void* block = std::malloc(bytes);
    if (!block) return nullptr;
    AdviseLargePages(block, bytes);
    std::memset(block, 0, bytes);
    return block;
}
void* LargeAwareRealloc(void* block, std::size_t size) { return std::realloc(block, size); }
void LargeAwareFree(void* block) { std::free(block); }

/// Set before the device's first allocation, while nothing it allocated is outstanding: a block that the
/// functions before them gave is never freed by these.
const bool kMemoryInstalled = [] {
    return SDL_GetNumAllocations() == 0 &&
           SDL_SetMemoryFunctions(LargeAwareMalloc, LargeAwareCalloc, LargeAwareRealloc, LargeAwareFree) == 0;
}();

class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), life_(std::make_shared<Copies>()) {
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    ~SdlRenderer() override {
        for (auto& [serial, kept] : scaled_) kept.Free();
    }

    SDL_Renderer* Native() const { return renderer_; }

    /// Copies the rows [first, end) of pixels to a texture of their size (all of them by default); whether
    /// those are all opaque. The processor's textures are written in place, the others through a buffer.
    bool Upload(SDL_Texture* native, const Image& image, int first = 0, int end = -1) {
        if (end < 0) end = image.height;
        const SDL_Rect rows{0, first, image.width, end - first};
        void* pixels = nullptr;
        int pitch = 0;
        if (software_ && SDL_LockTexture(native, &rows, &pixels, &pitch) == 0) {
            const bool opaque = ToDevice(image, pixels, pitch, first, end);
            SDL_UnlockTexture(native);
            return opaque;
        }
        upload_.resize(static_cast<std::size_t>(image.width) * (end - first));
        const bool opaque = ToDevice(image, upload_.data(), image.width * 4, first, end);
        SDL_UpdateTexture(native, &rows, upload_.data(), image.width * 4);
        if (upload_.capacity() > kUploadKept) upload_ = {};
        return opaque;
    }

    /// Starts a frame on a target: forgets every target and clip that was left pushed.
    void Begin(Texture& frame) {
        ++frame_;
        ForgetUnusedScaled();
        stack_.clear();
        base_ = 0;
        PushTarget(frame);
        base_ = 1;
    }
    void End() {
        stack_.clear();
        base_ = 0;
        SDL_SetRenderTarget(renderer_, nullptr);
    }

    SDL_Texture* Prepare(const Texture& texture) {
        const SdlCopy* copy = PrepareCopy(texture);
        return copy ? copy->texture_ : nullptr;
    }

    /// The device's copy of a texture, made or brought up to date; nullptr when the device cannot make one.
    SdlCopy* PrepareCopy(const Texture& texture) {
        // Every picture of every drawing comes through here: the copy's class is compared rather than cast to.
        Texture::DeviceCopy* device = texture.Device();
        auto* copy = device && typeid(*device) == typeid(SdlCopy) ? static_cast<SdlCopy*>(device) : nullptr;
        bool shared = copy && copy->shared_;
        if (copy && !copy->BelongsTo(renderer_, life_)) {
            shared = shared || copy->OwnerLives();
            copy = nullptr;
        }
        if (copy && copy->revision_ != texture.Revision()) {
            int width = 0, height = 0;
            SDL_QueryTexture(copy->texture_, nullptr, nullptr, &width, &height);
            if (width == texture.Width() && height == texture.Height()) {
                // Only the rows that changed since this copy was made are copied again.
                const auto [first, end] = texture.RowsChangedSince(copy->revision_);
                if (first == 0 && end == texture.Height())
                    copy->opaque_ = Upload(copy->texture_, texture.Pixels());
                else if (first < end)
                    copy->opaque_ = Upload(copy->texture_, texture.Pixels(), first, end) && copy->opaque_;
                copy->revision_ = texture.Revision();
                texture.CountRowsFromHere();
            } else {
                copy = nullptr;
            }
        }
        if (copy) {
            copy->drawn_ = frame_;
            return copy;
        }
        SDL_Texture* made = SDL_CreateTexture(renderer_, kDeviceFormat,
                                              texture.IsTarget() ? SDL_TEXTUREACCESS_TARGET
                                              : software_        ? SDL_TEXTUREACCESS_STREAMING
                                                                 : SDL_TEXTUREACCESS_STATIC,
                                              texture.Width(), texture.Height());
        if (!made) {
            Log::Warning("cannot make a texture of {} x {}: {}", texture.Width(), texture.Height(), SDL_GetError());
            return nullptr;
        }
        bool opaque = false;
        SDL_SetTextureScaleMode(made, texture.Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (texture.IsTarget()) {
            // A new target starts transparent.
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, made);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderTarget(renderer_, previous);
            ApplyClip();
        } else {
            opaque = Upload(made, texture.Pixels());
        }
        if (!texture.IsTarget()) texture.CountRowsFromHere();
        auto owned = std::make_unique<SdlCopy>(made, renderer_, life_, texture.Revision(), opaque, shared);
        SdlCopy* result = owned.get();
        if (!texture.IsTarget()) {
            result->picture_ = &texture;
            result->bytes_ = static_cast<std::size_t>(texture.Width()) * texture.Height() * 4;
            result->drawn_ = frame_;
            static_cast<Copies*>(life_.get())->pictures.insert(result);
        }
        texture.SetDevice(std::move(owned));
        // The device's copy is the one drawn from now on; a picture that can be decoded again lets ours go.
        if (!shared) texture.ReleasePixels();
        return result;
    }

    glm::ivec2 TargetSize() const override {
        if (stack_.empty()) return {0, 0};
        return {stack_.back().texture->Width(), stack_.back().texture->Height()};
    }

    /// Off: every drawing call is prepared as usual up to the device (textures, clips, targets) but no pixel
    /// is written, so that a frame's cost without the rasteriser can be measured.
    void SetRasterising(bool on) { rasterising_ = on; }

    void Clear(Color color) override {
        if (!rasterising_) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        const glm::ivec2 size = TargetSize();
        const SDL_Rect all{0, 0, size.x, size.y};
        SDL_RenderFillRect(renderer_, &all);
    }

    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Blend blend) override {
        if (stack_.empty() || vertices.empty()) return;
        if (texture && rasterising_ && DrawFarQuadsApart(texture, vertices, indices, blend)) return;
        if (!rasterising_) {
            // Nothing is written, so the vertices are not turned into the device's form; the picture's device
            // copy is made or brought up to date as for a drawing.
            if (texture) PrepareCopy(*texture);
            return;
        }
        SDL_Texture* native = nullptr;
        const SdlCopy* copy = nullptr;
        SDL_BlendMode mode = ToSdl(blend);
        // The vertices in the device's form; their colours, mostly one for the whole draw, each turned into
        // bytes once.
        buffer_.resize(vertices.size());
        bool opaqueColors = true;
        const Color* converted = nullptr;
        SDL_Color bytes{};
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& vertex = vertices[i];
            if (!converted || !(vertex.color == *converted)) {
                bytes = {ToByte(vertex.color.r), ToByte(vertex.color.g), ToByte(vertex.color.b),
                         ToByte(vertex.color.a)};
                converted = &vertex.color;
                opaqueColors = opaqueColors && bytes.a == 255;
            }
            buffer_[i] = {{vertex.position.x, vertex.position.y}, bytes, {vertex.uv.x, vertex.uv.y}};
        }
        // An opaque picture, or a colour alone, drawn at full alpha covers what lies below exactly as blending
        // would.
        const bool fullAlpha = blend == Blend::alpha && opaqueColors;
        if (texture) {
            copy = PrepareCopy(*texture);
            if (!copy) return;
            native = copy->texture_;
            if (fullAlpha && copy->opaque_) mode = SDL_BLENDMODE_NONE;
            SDL_SetTextureBlendMode(native, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, fullAlpha ? SDL_BLENDMODE_NONE : mode);
        }
        if (texture && !CropToTarget(*texture, indices)) return;
        if (copy) {
            if (SDL_Texture* scaled = ScaledCopy(*texture, *copy, indices)) {
                native = scaled;
                SDL_SetTextureBlendMode(native, mode);
            }
        }
        if (!native && !fullAlpha && mode == SDL_BLENDMODE_BLEND && BlendFill(indices)) return;
        SDL_RenderGeometry(renderer_, native, buffer_.data(), static_cast<int>(buffer_.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    }

    /// A large upright rectangle of one translucent colour on the processor's renderer, blended by a loop of
    /// our own over the target's pixels: the device's own blended fill takes several times as long for the
    /// same bytes (a full-screen shade behind a panel). The same sums as the device's, pixel for pixel. False
    /// when the draw does not qualify, for the device to draw it.
    bool BlendFill(std::span<const int> indices) {
        if (!software_ || !UprightQuad(indices)) return false;
        const SDL_Vertex* v = buffer_.data();
        const SDL_Color color = v[0].color;
        const auto sameColor = [&](const SDL_Vertex& vertex) {
            return vertex.color.r == color.r && vertex.color.g == color.g && vertex.color.b == color.b &&
                   vertex.color.a == color.a;
        };
        if (!std::all_of(v + 1, v + 4, sameColor)) return false;
        const auto whole = [](float value) { return std::abs(value) < 1e6f && value == std::floor(value); };
        if (!whole(v[0].position.x) || !whole(v[0].position.y) || !whole(v[2].position.x) || !whole(v[2].position.y))
            return false;
        const RectI rect{static_cast<int>(v[0].position.x), static_cast<int>(v[0].position.y),
                         static_cast<int>(v[2].position.x - v[0].position.x),
                         static_cast<int>(v[2].position.y - v[0].position.y)};
        if (rect.w <= 0 || rect.h <= 0) return false;  // drawn back to front: the device's own
        const SDL_Rect area = Intersect(CurrentClip(), rect);
        if (area.w <= 0 || area.h <= 0) return true;
        if (static_cast<long long>(area.w) * area.h < kBlendFillLeast) return false;
        // In bands of rows, through a buffer that stays small.
        const int rows = std::max(1, static_cast<int>(kUploadKept / static_cast<std::size_t>(area.w)));
        for (int top = area.y; top < area.y + area.h; top += rows) {
            const SDL_Rect band{area.x, top, area.w, std::min(rows, area.y + area.h - top)};
            fill_.resize(static_cast<std::size_t>(band.w) * band.h);
            if (SDL_RenderReadPixels(renderer_, &band, kDeviceFormat, fill_.data(), band.w * 4) != 0) {
                if (top == area.y) return false;  // nothing written yet: the device draws it all
                Log::Warning("cannot blend a fill: {}", SDL_GetError());
                return true;
            }
            BlendOver(fill_, color);
            SDL_UpdateTexture(stack_.back().native, &band, fill_.data(), band.w * 4);
        }
        return true;
    }

    /// Whether the buffer holds one upright rectangle of a picture, drawn by the given indices, its texture
    /// coordinates running along its sides.
    bool UprightQuad(std::span<const int> indices) const {
        static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
        if (buffer_.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuad), std::end(kQuad)))
            return false;
        const SDL_Vertex* v = buffer_.data();
        return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
               v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
               v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y &&
               v[0].tex_coord.x == v[3].tex_coord.x && v[1].tex_coord.x == v[2].tex_coord.x;
    }

    /// Whether a point lies more than the target's own width or height beyond one of its edges.
    bool FarPast(glm::vec2 point) const {
        const glm::vec2 size = TargetSize();
        return point.x < -size.x || point.y < -size.y || point.x > 2 * size.x || point.y > 2 * size.y;
    }

    /// A draw of several upright rectangles (a scrolled picture's pieces) of which one reaches far past the
    /// target goes to the device a rectangle at a time, so that each is cut as CropToTarget cuts one. False
    /// when the draw is not such: it is drawn as it is.
    bool DrawFarQuadsApart(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                           Blend blend) {
        static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
        const std::size_t quads = vertices.size() / 4;
        if (!software_ || quads < 2 || vertices.size() != quads * 4 || indices.size() != quads * 6) return false;
        if (std::none_of(vertices.begin(), vertices.end(), [&](const Vertex& v) { return FarPast(v.position); }))
            return false;
        for (std::size_t i = 0; i < indices.size(); ++i)
            if (indices[i] != static_cast<int>(i / 6 * 4) + kQuad[i % 6]) return false;
        for (std::size_t q = 0; q < quads; ++q) DrawTriangles(texture, vertices.subspan(q * 4, 4), kQuad, blend);
        return true;
    }

    /// A picture drawn as an upright rectangle that reaches past the target is scaled by the processor's
    /// renderer in full into a scratch surface of that size and then cut. Cut first instead, where the cut
    /// falls on whole pixels of both the target and the picture: the same scale and the same samples, except
    /// that a smooth picture's pixels on the target's very edge blend only with texels inside the cut. A
    /// rectangle reaching far past the target is cut wherever the cut falls: the device's own cut of such a
    /// scaled copy, at a texel that is not whole, reads past the end of the picture's pixels (the processor's
    /// renderer faults on it).
    /// False when nothing of the rectangle lies on the target.
    bool CropToTarget(const Texture& texture, std::span<const int> indices) {
        if (!UprightQuad(indices)) return true;
        SDL_Vertex* v = buffer_.data();
        // The first vertex and the third are opposite corners, in either order on either axis (a world sprite
        // comes bottom first, a mirrored one right first).
        const float left = std::min(v[0].position.x, v[2].position.x),
                    right = std::max(v[0].position.x, v[2].position.x);
        const float top = std::min(v[0].position.y, v[2].position.y),
                    bottom = std::max(v[0].position.y, v[2].position.y);
        if (!(left < right && top < bottom)) return true;
        const glm::ivec2 size = TargetSize();
        if (left >= static_cast<float>(size.x) || right <= 0 || top >= static_cast<float>(size.y) || bottom <= 0)
            return false;
        if (left >= 0 && top >= 0 && right <= static_cast<float>(size.x) && bottom <= static_cast<float>(size.y))
            return true;
        const bool farPast = FarPast({v[0].position.x, v[0].position.y}) || FarPast({v[2].position.x, v[2].position.y});
        const bool upright = v[0].position.x < v[2].position.x && v[0].position.y < v[2].position.y;
        if (!upright && !farPast) return true;
        const auto whole = [](float value) { return std::abs(value - std::round(value)) < 1e-3f; };
        const float width = static_cast<float>(texture.Width()), height = static_cast<float>(texture.Height());
        // One axis from the first vertex's edge `from` to the third's `to`, cut to 0 to limit; the texture
        // coordinates follow. True when the cut falls on whole pixels and whole texels.
        const auto cut = [&](float from, float to, float limit, float uFrom, float uTo, float texels, float& newFrom,
                             float& newTo, float& newUFrom, float& newUTo) {
            newFrom = std::clamp(from, 0.0f, limit);
            newTo = std::clamp(to, 0.0f, limit);
            newUFrom = uFrom + (uTo - uFrom) * (newFrom - from) / (to - from);
            newUTo = uFrom + (uTo - uFrom) * (newTo - from) / (to - from);
            return whole(from) && whole(to) && whole(uFrom * texels) && whole(uTo * texels) &&
                   whole(newUFrom * texels) && whole(newUTo * texels);
        };
        float x0, x1, u0, u1, y0, y1, w0, w1;
        const bool wholeAcross = cut(v[0].position.x, v[2].position.x, static_cast<float>(size.x), v[0].tex_coord.x,
                                     v[2].tex_coord.x, width, x0, x1, u0, u1);
        const bool wholeDown = cut(v[0].position.y, v[2].position.y, static_cast<float>(size.y), v[0].tex_coord.y,
                                   v[2].tex_coord.y, height, y0, y1, w0, w1);
        if (!(wholeAcross && wholeDown) && !farPast) return true;
        v[0].position = {x0, y0};
        v[1].position = {x1, y0};
        v[2].position = {x1, y1};
        v[3].position = {x0, y1};
        v[0].tex_coord = {u0, w0};
        v[1].tex_coord = {u1, w0};
        v[2].tex_coord = {u1, w1};
        v[3].tex_coord = {u0, w1};
        return true;
    }

    /// A large part of a picture drawn scaled as an upright rectangle of one colour is stretched by the
    /// processor's renderer, at every draw, into a scratch picture of the rectangle's size, which is then drawn
    /// unscaled, blended and cut (a loading backdrop: more than a whole screen of pixels a frame; the menu's
    /// cards). Instead the part is stretched once into a kept picture of that size: the same samples. A kept
    /// copy is made for each size the part is drawn at, follows the picture's changes, and goes when it has not
    /// been drawn for a while. Nothing when the draw does not qualify or the copy cannot be made; otherwise the
    /// buffer's texture coordinates are those of the copy.
    SDL_Texture* ScaledCopy(const Texture& texture, const SdlCopy& copy, std::span<const int> indices) {
        if (!software_ || texture.IsTarget() || !UprightQuad(indices)) return nullptr;
        SDL_Vertex* v = buffer_.data();
        const auto sameColor = [&](const SDL_Vertex& vertex) {
            return vertex.color.r == v[0].color.r && vertex.color.g == v[0].color.g && vertex.color.b == v[0].color.b &&
                   vertex.color.a == v[0].color.a;
        };
        if (!std::all_of(v + 1, v + 4, sameColor)) return nullptr;
        // The part in whole texels, read from the left and the top, exactly as the device reads them.
        const auto texel = [](float uv, int size, int& at) {
            const float exact = uv * static_cast<float>(size);
            at = static_cast<int>(exact);
            return static_cast<float>(at) == exact;
        };
        SDL_Rect part{};
        int right = 0, bottom = 0;
        if (!texel(v[0].tex_coord.x, texture.Width(), part.x) || !texel(v[0].tex_coord.y, texture.Height(), part.y) ||
            !texel(v[2].tex_coord.x, texture.Width(), right) || !texel(v[2].tex_coord.y, texture.Height(), bottom))
            return nullptr;
        part.w = right - part.x;
        part.h = bottom - part.y;
        if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || right > texture.Width() ||
            bottom > texture.Height())
            return nullptr;
        // The device cuts the rectangle's size to whole pixels as it stretches.
        const float width = v[1].position.x - v[0].position.x, height = v[2].position.y - v[0].position.y;
        if (!(width >= 1 && height >= 1 && width <= kScaledMost && height <= kScaledMost)) return nullptr;
        const int w = static_cast<int>(width), h = static_cast<int>(height);
        if ((w == part.w && h == part.h) || static_cast<long long>(w) * h < kScaledLeast) return nullptr;
        // A picture of nearest texels, blended, that lies wholly within the target is stretched as it is blended,
        // by other sums than a blend of a stretched copy: it is left to the device.
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(copy.texture_, &blend);
        if (!texture.Smooth() && blend != SDL_BLENDMODE_NONE) {
            const int x = static_cast<int>(v[0].position.x), y = static_cast<int>(v[0].position.y);
            const glm::ivec2 target = TargetSize();
            if (x >= 0 && y >= 0 && x + w <= target.x && y + h <= target.y) return nullptr;
        }
        const auto whole = [](int value) { return static_cast<std::uint64_t>(value); };
        const std::array<std::uint64_t, 7> key{copy.serial_,  whole(part.x), whole(part.y), whole(part.w),
                                               whole(part.h), whole(w),      whole(h)};
        if (!scaled_.contains(key)) ForgetOtherSizes(key);
        Scaled& kept = scaled_[key];
        kept.drawn = frame_;
        if (kept.width != w || kept.height != h || kept.revision != copy.revision_) {
            // Other pixels: stretched anew.
            kept.Free();
            kept.width = w;
            kept.height = h;
            kept.revision = copy.revision_;
        }
        if (!kept.texture) {
            SDL_Texture* made = SDL_CreateTexture(renderer_, kDeviceFormat, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!made) return nullptr;
            SDL_Texture* picture = copy.texture_;
            Uint8 r = 255, g = 255, b = 255, a = 255;
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetTextureColorMod(picture, &r, &g, &b);
            SDL_GetTextureAlphaMod(picture, &a);
            SDL_GetTextureBlendMode(picture, &mode);
            SDL_SetTextureColorMod(picture, 255, 255, 255);
            SDL_SetTextureAlphaMod(picture, 255);
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
            SDL_SetRenderTarget(renderer_, made);
            SDL_RenderSetClipRect(renderer_, nullptr);
            const SDL_Rect all{0, 0, w, h};
            const bool stretched = SDL_RenderCopy(renderer_, picture, &part, &all) == 0;
            SDL_SetTextureColorMod(picture, r, g, b);
            SDL_SetTextureAlphaMod(picture, a);
            SDL_SetTextureBlendMode(picture, mode);
            SDL_SetRenderTarget(renderer_, stack_.back().native);
            ApplyClip();
            if (!stretched) {
                SDL_DestroyTexture(made);
                return nullptr;
            }
            kept.texture = made;
        }
        v[0].tex_coord = {0, 0};
        v[1].tex_coord = {1, 0};
        v[2].tex_coord = {1, 1};
        v[3].tex_coord = {0, 1};
        return kept.texture;
    }

    /// A part drawn at a size of its own for the first time: its copies at the sizes not drawn in this frame go,
    /// so that a part that grows or shrinks from frame to frame (a panel as it opens) keeps one copy rather than
    /// one for each size it passed.
    void ForgetOtherSizes(const std::array<std::uint64_t, 7>& key) {
        auto it = scaled_.lower_bound({key[0], key[1], key[2], key[3], key[4], 0, 0});
        while (it != scaled_.end() && std::equal(key.begin(), key.begin() + 5, it->first.begin()))
            if (it->second.drawn != frame_) {
                it->second.Free();
                it = scaled_.erase(it);
            } else {
                ++it;
            }
    }

    /// Lets the stretched copies go whose pictures were not drawn at their size lately.
    void ForgetPicturesUnusedFor(std::uint64_t frames) {
        std::vector<const Texture*> unused;
        for (const SdlCopy* copy : static_cast<Copies*>(life_.get())->pictures)
            if (copy->bytes_ >= kPictureLetGoBytes && !copy->shared_ && frame_ - copy->drawn_ > frames)
                unused.push_back(copy->picture_);
        // A picture whose pixels are not in memory makes them again from its source: ReleasePixels kept those
        // that have none.
        for (const Texture* picture : unused) picture->SetDevice(nullptr);
    }

    void ForgetUnusedScaled() {
        for (auto it = scaled_.begin(); it != scaled_.end();)
            if (frame_ - it->second.drawn > kScaledKeptFrames) {
                it->second.Free();
                it = scaled_.erase(it);
            } else {
                ++it;
            }
    }

    void PushClip(RectI rect) override {
        if (stack_.empty()) return;
        auto& clips = stack_.back().clips;
        clips.push_back(Intersect(CurrentClip(), rect));
        ApplyClip();
    }
    void PopClip() override {
        if (stack_.empty() || stack_.back().clips.empty()) return;
        stack_.back().clips.pop_back();
        ApplyClip();
    }

    void PushTarget(Texture& target) override {
        if (!target.IsTarget()) throw std::logic_error("only a render target texture can be drawn into");
        SDL_Texture* native = Prepare(target);
        if (!native) throw std::runtime_error("cannot draw into a texture: " + std::string(SDL_GetError()));
        stack_.push_back({&target, native, {}});
        SDL_SetRenderTarget(renderer_, native);
        ApplyClip();
    }
    void PopTarget() override {
        if (stack_.size() <= base_) return;  // the frame stays
        stack_.pop_back();
        SDL_SetRenderTarget(renderer_, stack_.empty() ? nullptr : stack_.back().native);
        ApplyClip();
    }

    Image ReadPixels() override {
        Image image;
        const glm::ivec2 size = TargetSize();
        if (size.x <= 0 || size.y <= 0) return image;
        image.width = size.x;
        image.height = size.y;
        image.pixels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), size.x * 4) != 0)
            Log::Warning("cannot read the pixels back: {}", SDL_GetError());
        ApplyClip();
        return image;
    }

private:
    struct Target {
        Texture* texture;
        SDL_Texture* native;
        std::vector<SDL_Rect> clips;
    };

    SDL_Rect CurrentClip() const {
        if (!stack_.back().clips.empty()) return stack_.back().clips.back();
        const glm::ivec2 size = TargetSize();
        return {0, 0, size.x, size.y};
    }
    void ApplyClip() {
        if (stack_.empty() || stack_.back().clips.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        const SDL_Rect clip = stack_.back().clips.back();
        if (clip.w <= 0 || clip.h <= 0) {
            // An empty clip would read as no clip at all: keep a rectangle outside the target instead.
            const SDL_Rect outside{-2, -2, 1, 1};
            SDL_RenderSetClipRect(renderer_, &outside);
            return;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
    }

    /// A picture stretched once to the size it is drawn at, by its device copy's serial.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
        std::uint64_t drawn = 0;  ///< the frame of its last draw

        void Free() {
            if (texture) SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    };
    /// Stretched copies are made of parts drawn at no fewer pixels (a small one stretches quickly) and no
    /// wider or higher than a device texture may be.
    static constexpr long long kScaledLeast = 256LL * 256;
    static constexpr float kScaledMost = 8192;
    /// Frames a stretched copy stays after the last draw of its part.
    static constexpr std::uint64_t kScaledKeptFrames = 120;
    /// Copies of smaller pictures stay: they cost little, and many are shown now and then (icons).
    static constexpr std::size_t kPictureLetGoBytes = 1024 * 1024;

    SDL_Renderer* renderer_;
    std::shared_ptr<void> life_;
    std::vector<Target> stack_;
    std::size_t base_ = 0;  ///< targets at the bottom of the stack that PopTarget keeps: the frame
    std::vector<SDL_Vertex> buffer_;
    /// Pixels on their way to the device; a large picture's buffer is not kept.
    std::vector<Uint32> upload_;
    static constexpr std::size_t kUploadKept = 512 * 512;
    /// A band of the target's pixels under a translucent fill, on their way through our blending.
    std::vector<Uint32> fill_;
    /// Fills of fewer pixels are left to the device, whose fixed cost is small beside reading pixels back.
    static constexpr long long kBlendFillLeast = 128LL * 128;
    /// The processor's renderer: its streaming textures are its pixels in memory, with no copy beside them.
    bool software_ = false;
    bool rasterising_ = true;
    /// By the device copy's serial, the part's texels and the size drawn at.
    std::map<std::array<std::uint64_t, 7>, Scaled> scaled_;
    std::uint64_t frame_ = 0;  ///< frames begun
};

class SdlDisplay final : public Display {
public:
    explicit SdlDisplay(const RenderOptions& options) : headless_(options.headless) {
        size_ = {std::max(1, options.width), std::max(1, options.height)};
        if (headless_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, kDeviceFormat);
            if (!surface_) throw std::runtime_error(std::string("cannot make the offscreen target: ") + SDL_GetError());
            native_ = SDL_CreateSoftwareRenderer(surface_);
        } else {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(std::string("cannot start the video: ") + SDL_GetError());
            videoStarted_ = true;
            Uint32 flags = SDL_WINDOW_SHOWN;
            if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
            if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.x,
                                       size_.y, flags);
            if (!window_) {
                Close();
                throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
            }
            native_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            accelerated_ = native_ != nullptr;
            if (!native_) {
                Log::Info("no accelerated renderer ({}); drawing on the processor", SDL_GetError());
                native_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (!native_) {
            const std::string error = SDL_GetError();
            Close();
            throw std::runtime_error("cannot make a renderer: " + error);
        }
        renderer_ = std::make_unique<SdlRenderer>(native_);
    }

    ~SdlDisplay() override { Close(); }

    Renderer& GetRenderer() override { return *renderer_; }
    void ForgetPicturesUnusedFor(std::uint64_t frames) override { renderer_->ForgetPicturesUnusedFor(frames); }

    glm::ivec2 Size() override {
        if (window_) {
            int width = 0, height = 0;
            SDL_Texture* target = SDL_GetRenderTarget(native_);
            SDL_SetRenderTarget(native_, nullptr);
            if (SDL_GetRendererOutputSize(native_, &width, &height) == 0 && width > 0 && height > 0)
                size_ = {width, height};
            SDL_SetRenderTarget(native_, target);
        }
        return size_;
    }

    void Resize(int width, int height) override {
        width = std::max(1, width);
        height = std::max(1, height);
        if (window_)
            SDL_SetWindowSize(window_, width, height);
        else
            size_ = {width, height};
    }

    void SetFullscreen(bool fullscreen) override {
        if (!window_) return;
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning("cannot switch full screen: {}", SDL_GetError());
    }

    bool Fullscreen() const override {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void BeginFrame() override {
        const glm::ivec2 size = Size();
        if (!frame_ || frame_->Width() != size.x || frame_->Height() != size.y)
            frame_ = Texture::CreateTarget(size.x, size.y, false);
        renderer_->Begin(*frame_);
    }

    void EndFrame() override {
        renderer_->End();
        if (!window_ || !frame_) return;
        SDL_SetRenderDrawColor(native_, 0, 0, 0, 255);
        SDL_RenderClear(native_);
        if (SDL_Texture* texture = renderer_->Prepare(*frame_)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(native_, texture, nullptr, nullptr);
        }
        SDL_RenderPresent(native_);
    }

    Image Capture() override {
        if (!frame_) return {};
        renderer_->Begin(*frame_);
        Image image = renderer_->ReadPixels();
        renderer_->End();
        return image;
    }

    bool Accelerated() const override { return accelerated_; }
    bool Headless() const override { return headless_; }
    void SetRasterising(bool on) override { renderer_->SetRasterising(on); }

private:
    void Close() {
        frame_.reset();
        renderer_.reset();
        if (native_) SDL_DestroyRenderer(native_);
        native_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }

    bool headless_;
    bool accelerated_ = false;
    bool videoStarted_ = false;
    glm::ivec2 size_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* native_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<Texture> frame_;
};

}  // namespace

std::unique_ptr<Display> Display::Open(const RenderOptions& options) { return std::make_unique<SdlDisplay>(options); }

}  // namespace engine
