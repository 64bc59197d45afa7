#pragma once

#include "engine/render/renderer.h"
#include "engine/render/world_view.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine {

class Texture;

/// A picture laid over four world corners: bottom-left, bottom-right, top-right, top-left. Any affine shape
/// (moved, turned, scaled, skewed, mirrored) is four such corners.
struct SpriteQuad {
    std::array<glm::vec2, 4> corners;
    const Texture* texture = nullptr;
    RectF uv;  ///< the part of the texture, 0 to 1 from its top-left
    Color color = Color::White();
    /// Added to the texture coordinates, in fractions of the picture (right and up), wrapping around inside it:
    /// the picture seems to move the other way.
    glm::vec2 scroll{0, 0};
};

/// Draws the quad in a view's target; a scrolled picture is cut into up to four pieces so that it wraps
/// inside its own rectangle of the texture, as sprites of a sheet need.
void DrawSpriteQuad(const WorldView& view, const SpriteQuad& quad, Blend blend = Blend::alpha);

}  // namespace engine
