#pragma once

#include "engine/render/color.h"
#include "engine/render/image.h"

#include <glm/vec2.hpp>

#include <array>
#include <span>

namespace engine {

class Texture;

/// A rectangle from its top-left corner; in pixels, y down, unless said otherwise.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
};
struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectI&, const RectI&) = default;
};

/// A corner of a triangle: where it lands in the target's pixels, its colour (which tints the texture) and
/// its texture coordinates (0 to 1 over the whole texture, from the top-left).
struct Vertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv;
};

/// How what is drawn combines with what is there.
enum class Blend {
    alpha,     ///< the usual: covers by its alpha
    replace,   ///< writes colour and alpha as they are
    add,       ///< adds its colour, weighted by its alpha
    multiply,  ///< multiplies the colour that is there by its own (alpha stays)
};

/// Everything that draws goes through this: the world's drawables, the UI and text. Coordinates are the
/// pixels of the current target (the screen or a texture), from its top-left corner, y down.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// The size of the current target in pixels.
    virtual glm::ivec2 TargetSize() const = 0;
    /// Fills the current clip area of the target with a colour, alpha included.
    virtual void Clear(Color color) = 0;
    /// Triangles, three vertices each or by indices; texture nullptr draws the vertex colours alone.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices = {}, Blend blend = Blend::alpha) = 0;

    /// Limits drawing to a rectangle (within the current limit) until the matching PopClip.
    virtual void PushClip(RectI rect) = 0;
    virtual void PopClip() = 0;
    /// Draws into a render target texture until the matching PopTarget; clips are kept per target.
    virtual void PushTarget(Texture& target) = 0;
    virtual void PopTarget() = 0;
    /// The pixels of the current target.
    virtual Image ReadPixels() = 0;

    // Shapes built on DrawTriangles.

    /// A textured quad; corners in order top-left, top-right, bottom-right, bottom-left, and uv the part of
    /// the texture (0 to 1, from the top-left) that maps onto it.
    void DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners, RectF uv, Color color,
                  Blend blend = Blend::alpha);
    /// A part of a texture (source in its pixels) stretched over a rectangle.
    void DrawImage(const Texture& texture, RectF source, RectF destination, Color color = Color::White());
    void FillRect(RectF rect, Color color);
    /// A straight line of a width in pixels, with square ends.
    void DrawLine(glm::vec2 from, glm::vec2 to, float width, Color color);
    /// A filled convex polygon, its points in either winding.
    void FillConvex(std::span<const glm::vec2> points, Color color);
};

}  // namespace engine
