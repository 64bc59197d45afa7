/*
 * Lays out a block of text at the raster size a view needs and places the result in the world.
 * Draw and WorldBounds both pick a pixel size, get the layout through the one-entry cache in
 * Layout, and map layout pixels to world points through LocalPoint. Layout has to run before
 * cache_->width is read, since it is what fills the cache.
 */
#include "engine/render/text/text_renderer.h"

#include "engine/assets/asset_store.h"
#include "engine/render/text/text_drawing.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"

#include <cmath>

namespace engine {
namespace {

// The raster size at which the world bounds are measured before any camera has drawn the text.
constexpr float kMeasurePixelsPerUnit = 64;

}  // namespace

// A font that is already set wins over the default. Without an asset store the font stays null:
// then nothing is drawn and the bounds fall back to the object's position.
void TextRenderer::Inject(Container& container) {
    if (font_) return;
    if (auto* assets = container.TryResolve<AssetStore>()) font_ = assets->Get<Font>(kDefaultFont);
}

// The returned pointer refers into cache_, so it holds only until a call with other settings
// replaces the entry. Callers check that fontSize_ is above zero first, because the width is
// divided by it.
const TextLayout* TextRenderer::Layout(int pixelSize) const {
    if (!font_ || text_.empty()) return nullptr;
    // World width to raster pixels: width 4 at font size 0.5 and 32 pixels gives 4 * 32 / 0.5 =
    // 256.
    const float width = width_ > 0 ? width_ * static_cast<float>(pixelSize) / fontSize_ : 0;
    // A new setting that affects the layout must join this comparison. The pivot is left out
    // because LocalPoint applies it afterwards, and fontSize_ acts only through pixelSize and
    // width.
    if (cache_ && cache_->text == text_ && cache_->literal == literal_ && cache_->font == font_.get() &&
        cache_->pixelSize == pixelSize && cache_->width == width && cache_->align == align_ && cache_->color == color_)
        return &cache_->layout;
    TextOptions options;
    options.size = static_cast<float>(pixelSize);
    options.color = color_;
    options.align = align_;
    options.width = width;
    cache_ = Cache{text_,       literal_,
                   font_.get(), pixelSize,
                   width,       align_,
                   color_,      LayoutText(*font_, literal_ ? LiteralText(text_) : ParseRichText(text_), options)};
    return &cache_->layout;
}

// With pivot (0.5, 0.5), a block of 200 x 100 pixels and 1/64 unit per pixel, the layout's
// top-left (0, 0) lands at (-100 / 64, 50 / 64).
glm::vec2 TextRenderer::LocalPoint(glm::vec2 layoutPoint, float unitsPerPixel, glm::vec2 block) const {
    // The layout runs from its top-left, y down; the object's space is y up with the pivot at its origin.
    return {(layoutPoint.x - pivot_.x * block.x) * unitsPerPixel,
            ((1 - pivot_.y) * block.y - layoutPoint.y) * unitsPerPixel};
}

std::optional<WorldRect> TextRenderer::WorldBounds() const {
    if (!font_ || text_.empty() || !(fontSize_ > 0)) return WorldRect::Around(Owner().Position());
    // Reusing the cached size keeps a bounds query from replacing the layout that the last draw
    // made.
    const int pixelSize = cache_ ? cache_->pixelSize : Font::ClampSize(fontSize_ * kMeasurePixelsPerUnit);
    const TextLayout* layout = Layout(pixelSize);
    const float unitsPerPixel = fontSize_ / static_cast<float>(pixelSize);
    // A wrapping text is as wide as its wrap width, not its widest line, so the pivot stays put
    // when the words change.
    const glm::vec2 block(cache_->width > 0 ? cache_->width : layout->width, layout->height);
    // All four corners are transformed, so the rectangle encloses the block even when the object
    // is turned.
    WorldRect bounds = WorldRect::Around(Owner().TransformPoint(LocalPoint({0, 0}, unitsPerPixel, block)));
    for (glm::vec2 corner : {glm::vec2(block.x, 0), block, glm::vec2(0, block.y)})
        bounds.Include(Owner().TransformPoint(LocalPoint(corner, unitsPerPixel, block)));
    return bounds.Grown(fontSize_ / 2);  // glyphs reach a little past their lines
}

void TextRenderer::Draw(const WorldView& view, const DrawStyle& style) const {
    if (!view.renderer || !(fontSize_ > 0)) return;
    // The scale below is taken from the clamped size, so a clamp changes the sharpness of the
    // glyphs but not their size in the world.
    const int pixelSize = Font::ClampSize(fontSize_ * view.pixelsPerUnit);
    const TextLayout* layout = Layout(pixelSize);
    if (!layout) return;
    const float unitsPerPixel = fontSize_ / static_cast<float>(pixelSize);
    const glm::vec2 block(cache_->width > 0 ? cache_->width : layout->width, layout->height);
    const SceneObject& owner = Owner();
    auto place = [&](glm::vec2 point) {
        return view.ToPixels(owner.TransformPoint(LocalPoint(point, unitsPerPixel, block)));
    };
    if (!style.silhouette) {
        DrawText(*view.renderer, *font_, *layout, place);
        return;
    }
    // One flat colour that keeps each glyph's own alpha.
    TextLayout flat = *layout;
    // Works on a copy, as the cached layout must keep its colours for the next plain draw. The
    // alphas multiply: 0.5 and 0.8 give 0.4.
    for (GlyphQuad& quad : flat.quads) quad.color = style.color.WithAlpha(style.color.a * quad.color.a);
    DrawText(*view.renderer, *font_, flat, place);
}

}  // namespace engine
