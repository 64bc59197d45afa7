/*
 * Makes sprites from whole textures, gives their rectangles as texture coordinates, draws them in
 * nine parts and reads them from authored asset paths. The nine-slice drawing works out four cut
 * lines on each axis, once in texture pixels and once in the destination, then pairs them into up
 * to nine image draws.
 */
#include "engine/render/sprite.h"

#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name,
                                                  float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // Read the size before the next line moves the texture pointer away.
    sprite->rect = {0, 0, texture->Width(), texture->Height()};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

RectF Sprite::UV() const {
    // A rectangle at x 32, 64 wide, in a texture 128 wide gives x 0.25 and w 0.5.
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.w / w, rect.h / h};
}

void DrawNineSlice(Renderer& renderer, const Sprite& sprite, RectF destination, Color color, float borderScale) {
    if (!sprite.texture) return;
    const Texture& texture = *sprite.texture;
    // Source columns and rows in texture pixels, and where they land.
    const float left = sprite.border.x, top = sprite.border.y, right = sprite.border.z, bottom = sprite.border.w;
    const float sx[4] = {static_cast<float>(sprite.rect.x), sprite.rect.x + left, sprite.rect.x + sprite.rect.w - right,
                         static_cast<float>(sprite.rect.x + sprite.rect.w)};
    const float sy[4] = {static_cast<float>(sprite.rect.y), sprite.rect.y + top, sprite.rect.y + sprite.rect.h - bottom,
                         static_cast<float>(sprite.rect.y + sprite.rect.h)};
    // Borders shrink together when the rectangle is smaller than they are.
    const float fitX = std::min(1.0f, destination.w / std::max(1e-6f, (left + right) * borderScale));
    // Each axis fits on its own: borders of 10 and 10 in a height of 10 give 0.5, so both land 5
    // high and the middle row vanishes. The small floor keeps a sprite without borders from
    // dividing by zero.
    const float fitY = std::min(1.0f, destination.h / std::max(1e-6f, (top + bottom) * borderScale));
    // Every piece edge falls on a whole pixel: an edge shared by two pieces between pixels leaves a seam of
    // pixels that neither piece covers (the software renderer fills a fractional quad short of its edges).
    const float x0 = std::round(destination.x), y0 = std::round(destination.y);
    // A negative size collapses to nothing here, which also keeps low <= high, as std::clamp
    // needs. With x 10.4 and w 20.3 the edges are 10 and 31.
    const float x3 = std::max(x0, std::round(destination.x + destination.w));
    const float y3 = std::max(y0, std::round(destination.y + destination.h));
    const auto inner = [](float at, float low, float high) { return std::clamp(std::round(at), low, high); };
    const float x1 = inner(destination.x + left * borderScale * fitX, x0, x3);
    const float y1 = inner(destination.y + top * borderScale * fitY, y0, y3);
    // The third edge is clamped from x1, not x0, so rounding can't make the two borders overlap
    // and the edges never run backwards.
    const float dx[4] = {x0, x1, inner(destination.x + destination.w - right * borderScale * fitX, x1, x3), x3};
    const float dy[4] = {y0, y1, inner(destination.y + destination.h - bottom * borderScale * fitY, y1, y3), y3};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const RectF source{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            const RectF target{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            // A border of 0 leaves its row or column empty, and so does a middle squeezed out by
            // the borders.
            if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) continue;
            renderer.DrawImage(texture, source, target, color);
        }
}

void FieldCodec<std::shared_ptr<const Sprite>>::Read(const nlohmann::json& value, std::shared_ptr<const Sprite>& field,
                                                     FieldReader& reader) {
    if (value.is_null()) {
        field.reset();
        return;
    }
    if (!value.is_string()) reader.Fail("expected the asset path of a sprite");
    try {
        // The field is assigned only once the sprite has loaded; a ContentError goes to the
        // reader, which reports it for this field.
        field = reader.Assets().Get<Sprite>(value.get<std::string>());
    } catch (const ContentError& error) {
        reader.Fail(error.what());
    }
}

}  // namespace engine
