#pragma once

#include "engine/render/color.h"
#include "engine/render/text/rich_text.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class Font;

struct TextOptions {
    float size = 32;  ///< pixels
    Color color = Color::White();
    TextAlign align = TextAlign::left;
    float width = 0;  ///< lines wrap at spaces into this width; 0 or less: only line breaks end lines
    bool bold = false;
    /// Multiplies the font's own line height; a line-height tag overrides it.
    float lineSpacing = 1;
    /// Multiplies the pixel sizes and line heights that tags give, so that they shrink with the text.
    float tagScale = 1;
};

/// One glyph to draw: a rectangle of the font's atlas into a rectangle of the text, in pixels from the text's
/// top-left corner, y downwards.
struct GlyphQuad {
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
    float x = 0, y = 0, width = 0, height = 0;
    Color color;
};

struct TextLine {
    float x = 0;  ///< its left edge, after alignment
    float top = 0;
    float baseline = 0;
    float width = 0;  ///< without the spaces that end it
    float height = 0;
    std::size_t firstQuad = 0, quadCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float width = 0;        ///< of the widest line
    float height = 0;       ///< of all lines
    bool wordsCut = false;  ///< a word longer than the width had to be cut
};

/// Lays text out into lines and glyph quads, rasterising the glyphs it needs into the font's atlas. A tag's
/// colour keeps the alpha of the text's own colour; alignment and line height come from the tags open where a
/// line starts. A word longer than the width is cut where it overflows.
TextLayout LayoutText(const Font& font, const std::vector<TextRun>& runs, const TextOptions& options);

/// The width and height that LayoutText would give, without rasterising anything.
glm::vec2 MeasureText(const Font& font, const std::vector<TextRun>& runs, const TextOptions& options);

/// The options at the largest whole-pixel size, not above options.size and not below minSize, at which the text
/// wraps into box.x without cutting a word and stays within box.y; minSize when even that does not fit. The
/// width becomes box.x, and tagScale shrinks the sizes that tags give alike. Without wrap the text keeps its own
/// lines (width 0) and shrinks until the widest fits into box.x.
TextOptions ShrinkToFit(const Font& font, const std::vector<TextRun>& runs, const TextOptions& options, glm::vec2 box,
                        int minSize = 1, bool wrap = true);

}  // namespace engine
