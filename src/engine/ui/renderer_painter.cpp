/*
 * Turns the draws of a canvas into renderer calls in target pixels, between BeginCanvas and
 * EndCanvas. BeginCanvas remembers the canvas and decides whether it is skipped; draws and new
 * clips return early while it is skipped or no canvas is set. Otherwise rectangles go through
 * ToPixels, which flips y, and text sizes are multiplied by Factor. Text takes a longer path:
 * FontOf finds the font, Laid finds or builds the layout in a static cache that outlives the
 * painter, and DrawText places it in its box. Pushed clips are counted, so EndCanvas can pop what
 * is left.
 */
#include "engine/ui/renderer_painter.h"

#include "engine/assets/asset_store.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_drawing.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/world_view.h"
#include "engine/services/log.h"
#include "engine/ui/canvas.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Takes the column of the alignment and drops its row, which Vertical reads; whatever is neither
// left nor right counts as centred.
TextAlign Horizontal(UiAlign align) {
    switch (align) {
        case UiAlign::upperLeft:
        case UiAlign::middleLeft:
        case UiAlign::lowerLeft:
            return TextAlign::left;
        case UiAlign::upperRight:
        case UiAlign::middleRight:
        case UiAlign::lowerRight:
            return TextAlign::right;
        default:
            return TextAlign::center;
    }
}

/// 0 for the top, 0.5 for the middle, 1 for the bottom.
float Vertical(UiAlign align) {
    switch (align) {
        case UiAlign::upperLeft:
        case UiAlign::upperCenter:
        case UiAlign::upperRight:
            return 0;
        case UiAlign::lowerLeft:
        case UiAlign::lowerCenter:
        case UiAlign::lowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

/// A text laid out for drawing, with the options it was laid out at.
struct LaidOut {
    // Kept beside the layout because shrinking may have changed the size: DrawText reads the size,
    // the width and the alignment from here, not from the draw.
    TextOptions options;
    TextLayout layout;
};

template <class T>
void AddBytes(std::string& key, const T& value) {
    // The raw bytes are compared, not the values: 0.0 and -0.0 make two keys, which costs one more
    // layout but never mixes two up. A type with padding does not belong here, since its stray
    // bytes could make equal values miss.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// The layout of a text in a box of that size: the texts drawn lately are kept with their font, so that a
/// label that stays the same is not parsed, fitted and laid out again in every frame. The keeping is bounded:
/// past its bound it starts again, so that texts that keep changing (counters, timers) cost no more than before.
const LaidOut& Laid(const std::shared_ptr<const Font>& shared, const UiTextDraw& draw, float factor, const RectF& box) {
    struct Kept {
        std::weak_ptr<const Font> font;  ///< a font gone (another run's) takes its layouts with it
        std::unordered_map<std::string, LaidOut> layouts;
    };
    static std::unordered_map<const Font*, Kept> byFont;
    constexpr std::size_t kMostKept = 4096;
    const Font& font = *shared;
    auto at = byFont.find(&font);
    // A new font may sit at the address of one that is gone, so finding the pointer is not enough:
    // the entry counts only if its weak pointer still leads to this very font. On a miss the
    // entries of expired fonts are dropped too.
    if (at == byFont.end() || at->second.font.lock() != shared) {
        std::erase_if(byFont, [](const auto& entry) { return entry.second.font.expired(); });
        at = byFont.insert_or_assign(&font, Kept{shared, {}}).first;
    }
    auto& kept = at->second.layouts;
    thread_local std::string key;  // its room is kept from text to text: most are found, not added
    // Whatever changes the result of the layout must go into this key, or a text would be drawn
    // with the layout of another. Factor and box size are in it because the layout is in pixels;
    // the box's position is not, so a label that merely moves still hits.
    key.assign(draw.text);
    key.push_back('\0');
    AddBytes(key, factor);
    AddBytes(key, box.w);
    AddBytes(key, box.h);
    AddBytes(key, draw.color);
    AddBytes(key, draw.size);
    AddBytes(key, draw.minSize);
    AddBytes(key, draw.align);
    AddBytes(key, draw.lineHeight);
    AddBytes(key, draw.wrap);
    AddBytes(key, draw.shrinkToFit);
    AddBytes(key, draw.literal);
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    // The bound holds for one font, not for all together. Clearing ends the references handed out
    // earlier for this font, so a caller uses the result at once and does not store it; plain
    // additions leave them valid, as the map does not move its elements.
    if (kept.size() >= kMostKept) kept.clear();
    const auto runs = draw.literal ? LiteralText(draw.text) : ParseRichText(draw.text);
    TextOptions options;
    options.size = draw.size * factor;
    options.color = draw.color;
    options.align = Horizontal(draw.align);
    // A width of 0 stands for no wrapping; DrawText then takes the layout's own width for placing
    // the text.
    options.width = draw.wrap ? box.w : 0;
    options.lineSpacing = draw.lineHeight;
    // The smallest size is in whole pixels and at least 1: a minSize of 10 at a factor of 0.5
    // gives 5, while 1 at 0.3 would round to 0 and is raised to 1.
    if (draw.shrinkToFit)
        options = ShrinkToFit(font, runs, options, {box.w, box.h},
                              std::max(1, static_cast<int>(std::lround(draw.minSize * factor))), draw.wrap);
    TextLayout layout = LayoutText(font, runs, options);
    return kept.emplace(key, LaidOut{options, std::move(layout)}).first->second;
}

}  // namespace

// Renderer and store are held by reference, so both must outlive the painter.
RendererPainter::RendererPainter(Renderer& renderer, AssetStore& assets, std::string defaultFont)
    : renderer_(renderer), assets_(assets), defaultFont_(std::move(defaultFont)) {}

RendererPainter::~RendererPainter() = default;

void RendererPainter::BeginCanvas(const Canvas& canvas) {
    canvas_ = &canvas;
    // Decided once for the whole canvas: the view must be set before this call and stay set until
    // EndCanvas, because PointToPixels and Factor use it for a world canvas without checking it
    // again.
    skipping_ = canvas.Space() == CanvasSpace::world && !view_;
    clips_ = 0;
}

void RendererPainter::EndCanvas(const Canvas&) {
    while (clips_ > 0) PopClip();  // a canvas never leaves a clip behind
    canvas_ = nullptr;
}

glm::vec2 RendererPainter::PointToPixels(glm::vec2 canvasPoint) const {
    if (canvas_->Space() == CanvasSpace::world) return view_->ToPixels(canvas_->CanvasToWorld(canvasPoint));
    return canvas_->CanvasToWindow(canvasPoint);
}

float RendererPainter::Factor() const {
    // Canvas units to world units to pixels: with 64 pixels per world unit in the view and 100
    // canvas units per world unit, the factor is 0.64. A canvas without a positive density gives 0
    // instead of a division by zero.
    if (canvas_->Space() == CanvasSpace::world)
        return canvas_->PixelsPerUnit() > 0 ? view_->pixelsPerUnit / canvas_->PixelsPerUnit() : 0;
    return canvas_->ScaleFactor();
}

RectF RendererPainter::ToPixels(const CanvasRect& rect) const {
    const glm::vec2 lowerLeft = PointToPixels(rect.min);
    const glm::vec2 upperRight = PointToPixels(rect.max);
    // Canvas y grows upwards and pixel y downwards, so the top comes from the canvas maximum.
    // Corners that land at (10, 300) and (110, 250) give x 10, y 250, width 100 and height 50.
    return {lowerLeft.x, upperRight.y, upperRight.x - lowerLeft.x, lowerLeft.y - upperRight.y};
}

void RendererPainter::DrawSprite(const UiSpriteDraw& draw) {
    if (skipping_ || !canvas_ || draw.color.a <= 0) return;
    const RectF destination = ToPixels(draw.rect);
    if (destination.w <= 0 || destination.h <= 0) return;
    // Without a picture the rectangle becomes a plain area of the draw's colour, whatever its
    // image type or fill amount.
    if (!draw.sprite || !draw.sprite->texture) {
        renderer_.FillRect(destination, draw.color);
        return;
    }
    const Sprite& sprite = *draw.sprite;
    switch (draw.type) {
        case ImageType::simple:
            renderer_.DrawImage(*sprite.texture,
                                {static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y),
                                 static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)},
                                destination, draw.color);
            break;
        case ImageType::sliced:
            DrawNineSlice(renderer_, sprite, destination, draw.color, Factor());
            break;
        case ImageType::filled:
            DrawFilled(draw, destination);
            break;
    }
}

// Cuts the sprite instead of squeezing it: position and texture place are taken from the same
// fractions, so the visible part keeps its scale. DrawSprite has already made sure of the sprite
// and its texture.
void RendererPainter::DrawFilled(const UiSpriteDraw& draw, const RectF& destination) {
    const Sprite& sprite = *draw.sprite;
    const float amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const RectF uv = sprite.UV();
    // A point of the destination, as a fraction from its top-left, and its place in the texture.
    auto vertex = [&](float fx, float fy) {
        return Vertex{{destination.x + fx * destination.w, destination.y + fy * destination.h},
                      draw.color,
                      {uv.x + fx * uv.w, uv.y + fy * uv.h}};
    };
    if (draw.fillMethod != FillMethod::radial) {
        float left = 0, right = 1, top = 0, bottom = 1;
        const bool fromStart = draw.fillOrigin == FillOrigin::start;
        // Only the edge that moves is set; the opposite one keeps its default. At an amount of
        // 0.25, horizontal gives right = 0.25 from the start or left = 0.75 from the end; vertical
        // gives top = 0.75 from the start, as fractions count down from the top.
        if (draw.fillMethod == FillMethod::horizontal)
            (fromStart ? right : left) = fromStart ? amount : 1 - amount;
        else  // vertical: the start is the bottom
            (fromStart ? top : bottom) = fromStart ? 1 - amount : amount;
        const std::array<Vertex, 6> quad{vertex(left, top), vertex(right, top),    vertex(right, bottom),
                                         vertex(left, top), vertex(right, bottom), vertex(left, bottom)};
        renderer_.DrawTriangles(sprite.texture.get(), quad);
        return;
    }
    // Radial: a fan from the middle, from the top, clockwise for `start` and the other way for `end`.
    const float direction = draw.fillOrigin == FillOrigin::start ? 1.0f : -1.0f;
    // Steps of 5 degrees for a full turn: 0.25 takes 18 steps, and 0.1 takes 8 of 4.5 degrees.
    // Keep the number divisible by 8, so that a full fan has points at 45, 135, 225 and 315
    // degrees, which are the corners.
    constexpr int kSteps = 72;
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    auto edge = [&](float turn) {
        const float angle = glm::radians(360.0f * turn) * direction;
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // Stretches the direction until its longer part is 0.5. At 45 degrees both parts are about
        // 0.707, so the point is (1, 0), the top right corner. Sine and cosine are never both 0,
        // so the divisor is not either.
        const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));  // to the rectangle's edge
        return vertex(0.5f + dx * reach, 0.5f + dy * reach);
    };
    std::vector<Vertex> fan;
    fan.reserve(static_cast<std::size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        const float from = amount * static_cast<float>(i) / steps;
        // The same expression as the next step's `from`, so neighbouring triangles share their
        // edge exactly and leave no gap.
        const float to = amount * static_cast<float>(i + 1) / steps;
        fan.push_back(vertex(0.5f, 0.5f));
        fan.push_back(edge(from));
        fan.push_back(edge(to));
    }
    renderer_.DrawTriangles(sprite.texture.get(), fan);
}

// The reference points into fonts_ and may dangle once another font is added, so it is used before
// the next call. A failed load adds nothing: the next text with that path asks the store again.
const std::shared_ptr<const Font>& RendererPainter::FontOf(std::string_view path) {
    static const std::shared_ptr<const Font> kNone;
    const std::string_view wanted = path.empty() ? std::string_view(defaultFont_) : path;
    for (const auto& [named, font] : fonts_)
        if (named == wanted) return font;
    try {
        return fonts_.emplace_back(std::string(wanted), assets_.Get<Font>(wanted)).second;
    } catch (const ContentError& error) {
        Log::Error("the interface cannot draw its text: {}", error.what());
        return kNone;
    }
}

void RendererPainter::DrawText(const UiTextDraw& draw) {
    if (skipping_ || !canvas_ || draw.text.empty() || draw.color.a <= 0) return;
    const std::shared_ptr<const Font>& font = FontOf(draw.font);
    if (!font) return;
    const RectF box = ToPixels(draw.rect);
    const auto& [options, layout] = Laid(font, draw, Factor(), box);
    // Alignment inside the lines is the layout's; across the box it is this offset.
    const float width = options.width > 0 ? options.width : layout.width;
    float left = box.x;
    if (options.align == TextAlign::center) left += (box.w - width) / 2;
    if (options.align == TextAlign::right) left += box.w - width;
    // Text taller than its box gives a negative difference: it then sticks out below when set to
    // the top, above when set to the bottom, and equally on both sides in the middle.
    const float top = box.y + (box.h - layout.height) * Vertical(draw.align);
    if (textOutline_.a > 0) {
        // The rim: the letters in its colour, shifted a little in eight directions, under the letters themselves.
        const float reach = std::max(1.0f, options.size / 16);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    engine::DrawText(renderer_, *font, layout, {left + dx * reach, top + dy * reach}, 1, textOutline_);
    }
    engine::DrawText(renderer_, *font, layout, {left, top});
}

void RendererPainter::PushClip(const CanvasRect& rect) {
    if (skipping_ || !canvas_) return;
    const RectF pixels = ToPixels(rect);
    renderer_.PushClip({static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)),
                        static_cast<int>(std::ceil(pixels.w)), static_cast<int>(std::ceil(pixels.h))});
    // Counted only when the renderer got a clip, so that the count matches what this canvas has on
    // the renderer's stack.
    ++clips_;
}

void RendererPainter::PopClip() {
    // Swallows the pop whose push was skipped, and keeps a surplus pop from removing a clip that
    // was set before this canvas began.
    if (clips_ == 0) return;
    renderer_.PopClip();
    --clips_;
}

}  // namespace engine
