#pragma once

#include "engine/render/color.h"
#include "engine/render/text/text_layout.h"

#include <glm/vec2.hpp>

#include <functional>

namespace engine {

class Font;
class Renderer;
class Texture;

/// The font's glyph atlas as a texture, brought up to date when glyphs were added since the last call.
const Texture& AtlasTexture(const Font& font);

/// Draws laid-out text in one batch. place maps a point of the layout (pixels from its top-left, y down) to
/// the target's pixels; each glyph's colour is multiplied by tint.
void DrawText(Renderer& renderer, const Font& font, const TextLayout& layout,
              const std::function<glm::vec2(glm::vec2)>& place, Color tint = Color::White());
/// The same with the layout's top-left corner at a point of the target and a uniform scale.
void DrawText(Renderer& renderer, const Font& font, const TextLayout& layout, glm::vec2 topLeft, float scale = 1,
              Color tint = Color::White());

}  // namespace engine
