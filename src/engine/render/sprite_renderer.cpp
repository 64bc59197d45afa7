/*
 * Works out where a sprite's four corners land in the world and draws the sprite there, with its
 * outline underneath. Corners start about the pivot in world units, are skewed, mirrored, shaped
 * by the material if there is one, and then placed by the object's transform. Bounds and drawing
 * both build on these corners, so a caller can work them out once and hand them to BoundsWith and
 * DrawAt.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

#include <glm/common.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {

/// The sprite's corners about its pivot, skewed and then mirrored, each handed to `place` for its world position.
template <class Place>
std::array<glm::vec2, 4> CornersBy(const Sprite& sprite, bool flipX, bool flipY, glm::vec2 skew, Place place) {
    const glm::vec2 size = sprite.Size();
    // The pivot becomes the origin: a size of 2 with pivot.x 0.25 runs from -0.5 to 1.5.
    const float left = -sprite.pivot.x * size.x;
    const float right = (1 - sprite.pivot.x) * size.x;
    const float bottom = -sprite.pivot.y * size.y;
    const float top = (1 - sprite.pivot.y) * size.y;
    const std::array<glm::vec2, 4> local{{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
    std::array<glm::vec2, 4> world;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 point = local[i];
        // Both parts read the unskewed point, as the new value is built before it is assigned.
        // With skew {0.5, 0} a corner at {1, 2} moves to {2, 2}.
        point = {point.x + skew.x * point.y, point.y + skew.y * point.x};
        if (flipX) point.x = -point.x;  // mirrored about the pivot
        if (flipY) point.y = -point.y;
        world[i] = place(point);
    }
    return world;
}

}  // namespace

// localOffset is added after skewing and mirroring, so neither changes it, but the object's
// transform still turns and scales it.
std::array<glm::vec2, 4> SpriteCorners(const SceneObject& object, const Sprite& sprite, bool flipX, bool flipY,
                                       glm::vec2 skew, glm::vec2 localOffset) {
    return CornersBy(sprite, flipX, flipY, skew,
                     [&](glm::vec2 point) { return object.TransformPoint(point + localOffset); });
}

std::array<glm::vec2, 4> ShapedSpriteCorners(const SceneObject& object, const Sprite& sprite, const Material& material,
                                             double time, bool flipX, bool flipY, glm::vec2 skew) {
    const float height = sprite.Size().y;
    const float bottom = -sprite.pivot.y * height;
    const float top = (1 - sprite.pivot.y) * height;
    // The shader works after the mirroring, so that a mirrored picture leans the same way.
    return CornersBy(sprite, flipX, flipY, skew, [&](glm::vec2 point) {
        // Mirroring turns the span over: a height of 4 with pivot.y 0.25 runs from -1 to 3, and
        // flipped from -3 to 1, so the lower end handed to the shader is -top.
        return object.TransformPoint(material.Shape(point, flipY ? -top : bottom, height, time));
    });
}

WorldRect BoundsOf(const std::array<glm::vec2, 4>& corners) {
    // Starts from a real corner; starting from an empty rectangle at the origin would stretch the
    // bounds to {0, 0}.
    WorldRect bounds = WorldRect::Around(corners[0]);
    for (const glm::vec2 corner : corners) bounds.Include(corner);
    return bounds;
}

std::optional<std::array<glm::vec2, 4>> SpriteRenderer::WorldCorners() const {
    if (!sprite_ || !sprite_->texture) return std::nullopt;
    // The shape depends on time, so these corners hold for one moment only; with no engine running
    // the time is 0.
    if (material_) [[unlikely]]
        return ShapedSpriteCorners(Owner(), *sprite_, *material_,
                                   Engine::Exists() ? Engine::Current().GetTime().time : 0, flipX_, flipY_, skew_);
    return SpriteCorners(Owner(), *sprite_, flipX_, flipY_, skew_);
}

std::optional<WorldRect> SpriteRenderer::WorldBounds() const { return BoundsWith(WorldCorners()); }

std::optional<WorldRect> SpriteRenderer::BoundsWith(const std::optional<std::array<glm::vec2, 4>>& corners) const {
    // A renderer without a picture still has bounds, a single point at its object.
    if (!corners) return WorldRect::Around(Owner().Position());
    WorldRect bounds = BoundsOf(*corners);
    if (outlineWidth_ > 0) {
        const glm::vec2 scale = glm::abs(Owner().WorldScale());
        // Outline pixels become world units, taken at the larger scale so that neither axis falls
        // short: 4 pixels at 64 per unit and a scale of {2, -3} grow the bounds by 0.1875. The
        // corners must come from the present sprite, which is read here.
        bounds = bounds.Grown(outlineWidth_ / sprite_->pixelsPerUnit * std::max(scale.x, scale.y));
    }
    return bounds;
}

// Copies the shared material on the first call and returns that same copy afterwards, until
// SetSharedMaterial drops it and clears the flag. A reference kept from before then may dangle.
Material& SpriteRenderer::OwnMaterial() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
        drawing_changes::Tell(*this);
    }
    return *material_;
}

void SpriteRenderer::Draw(const WorldView& view, const DrawStyle& style) const {
    if (!sprite_ || !sprite_->texture) return;
    if (material_) [[unlikely]] {
        DrawAt(view, style, ShapedSpriteCorners(Owner(), *sprite_, *material_, view.time, flipX_, flipY_, skew_));
        return;
    }
    DrawAt(view, style, SpriteCorners(Owner(), *sprite_, flipX_, flipY_, skew_));
}

void SpriteRenderer::DrawAt(const WorldView& view, const DrawStyle& style,
                            const std::array<glm::vec2, 4>& corners) const {
    if (!sprite_ || !sprite_->texture) return;
    // Grows without limit and is wrapped when the quad is cut: 0.25 a second at 6 seconds gives
    // 1.5, drawn as 0.5.
    const glm::vec2 scroll = scrollOffset_ + scrollSpeed_ * static_cast<float>(view.time);
    SpriteQuad quad;
    quad.uv = sprite_->UV();
    quad.scroll = scroll;
    if (outlineWidth_ > 0 && !style.silhouette && outlineColor_.a > 0) {
        // The outline: the flat shape, moved out in eight directions, under the sprite.
        quad.texture = sprite_->texture->Silhouette();
        // The outline fades with the sprite: alphas of 0.8 and 0.5 give 0.4.
        quad.color = outlineColor_.WithAlpha(outlineColor_.a * color_.a);
        const float step = outlineWidth_ / sprite_->pixelsPerUnit;
        constexpr float kDiagonal = 0.70710678f;
        const glm::vec2 directions[8] = {{1, 0},
                                         {-1, 0},
                                         {0, 1},
                                         {0, -1},
                                         {kDiagonal, kDiagonal},
                                         {-kDiagonal, kDiagonal},
                                         {kDiagonal, -kDiagonal},
                                         {-kDiagonal, -kDiagonal}};
        if (quad.texture)
            for (const glm::vec2 direction : directions) {
                // The step is added before the object's transform, so the outline turns and scales
                // with the object.
                quad.corners = SpriteCorners(Owner(), *sprite_, flipX_, flipY_, skew_, direction * step);
                DrawSpriteQuad(view, quad);
            }
    }
    // The outline loop left the last moved corners in the quad, so the sprite's own are set after
    // it.
    quad.corners = corners;
    if (style.silhouette) {
        quad.texture = sprite_->texture->Silhouette();
        // A silhouette takes its colour from the style but keeps the sprite's and material's
        // fading: alphas 1, 0.5 and 0.5 give 0.25.
        quad.color = style.color.WithAlpha(style.color.a * color_.a * (material_ ? material_->GetColor().a : 1));
        if (!quad.texture) return;
    } else {
        quad.texture = sprite_->texture.get();
        quad.color = material_ ? color_ * material_->GetColor() : color_;
    }
    DrawSpriteQuad(view, quad);
}

}  // namespace engine
