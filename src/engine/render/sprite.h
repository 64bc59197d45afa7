#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

/// A picture to draw: a rectangle of a texture, where its pivot lies and how many of its pixels make a world
/// unit. Sprites are assets and are shared as std::shared_ptr<const Sprite>.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    RectI rect;                   ///< in the texture's pixels, from its top-left
    glm::vec2 pivot{0.5f, 0.5f};  ///< 0 to 1 over the rectangle, from its bottom-left
    float pixelsPerUnit = 64;
    glm::vec4 border{0, 0, 0, 0};  ///< nine-slice border in pixels: left, top, right, bottom

    /// The whole of a texture, pivot in the middle.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture, std::string name = {},
                                                     float pixelsPerUnit = 64);

    /// Size in world units.
    glm::vec2 Size() const { return glm::vec2(rect.w, rect.h) / pixelsPerUnit; }
    /// The rectangle as texture coordinates (0 to 1, from the top-left).
    RectF UV() const;
};

/// The sprites of one sheet: a PNG and, beside it, "<name>.sheet.json":
/// {"pixelsPerUnit": 64, "sprites": {"button": {"rect": [x, y, w, h], "pivot": [0.5, 0], "border": [l, t, r, b]}}}
/// with rectangles in pixels from the PNG's top-left; pivot defaults to the middle, border to none.
struct SpriteSheet {
    std::shared_ptr<const Texture> texture;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
};

/// Draws a sprite over a rectangle in nine parts: the corners keep their size (times borderScale), the edges
/// stretch along and the middle both ways.
void DrawNineSlice(Renderer& renderer, const Sprite& sprite, RectF destination, Color color = Color::White(),
                   float borderScale = 1);

/// Authored as an asset path: "art/ui/kit:button" (a sprite of a sheet) or "art/title/title" (a whole PNG);
/// null for none.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const Sprite>& field, FieldReader& reader);
};

}  // namespace engine
