#pragma once

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_quad.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

/// Draws a sprite at its object: placed by the sprite's pivot, tinted, mirrored, outlined, skewed, with moving
/// texture coordinates and, when asked, only inside or outside the sprite masks that act on it.
class SpriteRenderer : public Drawable {
public:
    static void Describe(Schema<SpriteRenderer>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("sprite", &SpriteRenderer::sprite_);
        schema.Optional("color", &SpriteRenderer::color_);
        schema.Optional("flipX", &SpriteRenderer::flipX_);
        schema.Optional("flipY", &SpriteRenderer::flipY_);
        schema.Optional("outlineColor", &SpriteRenderer::outlineColor_);
        schema.Optional("outlineWidth", &SpriteRenderer::outlineWidth_);
        schema.Optional("skew", &SpriteRenderer::skew_);
        schema.Optional("scrollSpeed", &SpriteRenderer::scrollSpeed_);
        schema.Optional("maskInteraction", &SpriteRenderer::maskInteraction_);
        schema.Optional("material", &SpriteRenderer::material_);
    }

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) {
        sprite_ = std::move(sprite);
        drawing_changes::Tell(*this);
    }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) {
        flipX_ = flip;
        drawing_changes::Tell(*this);
    }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) {
        flipY_ = flip;
        drawing_changes::Tell(*this);
    }
    /// An outline of a width in the sprite's pixels around its shape; width 0 draws none.
    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
        drawing_changes::Tell(*this);
    }
    /// Shear of the sprite around its pivot: x moves by skew.x times the height above the pivot, y by skew.y
    /// times the distance to its right.
    glm::vec2 Skew() const { return skew_; }
    void SetSkew(glm::vec2 skew) {
        skew_ = skew;
        drawing_changes::Tell(*this);
    }
    /// Texture coordinates move by this much a second, in fractions of the picture; SetScrollOffset adds a
    /// fixed offset on top.
    glm::vec2 ScrollSpeed() const { return scrollSpeed_; }
    void SetScrollSpeed(glm::vec2 speed) { scrollSpeed_ = speed; }
    glm::vec2 ScrollOffset() const { return scrollOffset_; }
    void SetScrollOffset(glm::vec2 offset) { scrollOffset_ = offset; }
    MaskInteraction GetMaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(MaskInteraction interaction) {
        maskInteraction_ = interaction;
        drawing_changes::Tell(*this);
    }

    /// The material it draws with, shared with every renderer that names it; none draws the sprite plainly.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownsMaterial_ = false;
        drawing_changes::Tell(*this);
    }
    /// Its own copy of its material, made on the first call (a plain one when it had none), so that changing
    /// it changes this renderer alone.
    Material& OwnMaterial();

    /// The sprite's four corners in the world (bottom-left, bottom-right, top-right, top-left), or nothing
    /// without a sprite.
    std::optional<std::array<glm::vec2, 4>> WorldCorners() const;

    std::optional<WorldRect> WorldBounds() const override;
    /// The bounds from corners worked out by WorldCorners.
    std::optional<WorldRect> BoundsWith(const std::optional<std::array<glm::vec2, 4>>& corners) const;
    void Draw(const WorldView& view, const DrawStyle& style) const override;
    /// Draw, at corners worked out by WorldCorners since the object last moved.
    void DrawAt(const WorldView& view, const DrawStyle& style, const std::array<glm::vec2, 4>& corners) const;
    MaskInteraction Masking() const override { return maskInteraction_; }

private:
    // What drawing reads of every sprite each frame while it collects them (its picture, masking and corners)
    // first, then what it reads of those that a camera draws.
    std::shared_ptr<const Sprite> sprite_;
    MaskInteraction maskInteraction_ = MaskInteraction::none;
    bool flipX_ = false;
    bool flipY_ = false;
    float outlineWidth_ = 0;
    glm::vec2 skew_{0, 0};
    Color color_ = Color::White();
    Color outlineColor_ = Color::Black();
    glm::vec2 scrollSpeed_{0, 0};
    glm::vec2 scrollOffset_{0, 0};
    // Read only by sprites that have one, after all of the above.
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

/// The corners of a sprite drawn by an object's transform, in the order of SpriteQuad.
std::array<glm::vec2, 4> SpriteCorners(const SceneObject& object, const Sprite& sprite, bool flipX = false,
                                       bool flipY = false, glm::vec2 skew = {0, 0}, glm::vec2 localOffset = {0, 0});
/// The same, with each corner first shaped by a material's shader at a time in seconds.
std::array<glm::vec2, 4> ShapedSpriteCorners(const SceneObject& object, const Sprite& sprite, const Material& material,
                                             double time, bool flipX = false, bool flipY = false,
                                             glm::vec2 skew = {0, 0});
WorldRect BoundsOf(const std::array<glm::vec2, 4>& corners);

}  // namespace engine
