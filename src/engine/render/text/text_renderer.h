#pragma once

#include "engine/render/drawable.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_layout.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

/// Text drawn in the world at its object, sorted like a sprite. Sizes are in world units; the glyphs are
/// rasterised at the size that the drawing camera shows them, so they stay sharp at any zoom.
class TextRenderer : public Drawable {
public:
    static constexpr std::string_view kDefaultFont = "fonts/Play-Regular.ttf";

    static void Describe(Schema<TextRenderer>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("text", &TextRenderer::text_);
        schema.Optional("literal", &TextRenderer::literal_);
        schema.Optional("font", &TextRenderer::font_);
        schema.Optional("fontSize", &TextRenderer::fontSize_);
        schema.Optional("color", &TextRenderer::color_);
        schema.Optional("align", &TextRenderer::align_);
        schema.Optional("width", &TextRenderer::width_);
        schema.Optional("pivot", &TextRenderer::pivot_);
    }

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Shows the text exactly as written, tags and all: for what players type.
    bool Literal() const { return literal_; }
    void SetLiteral(bool literal) { literal_ = literal; }
    const std::shared_ptr<const Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }
    /// The height of the font in world units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }
    /// Lines wrap into this width in world units; 0 wraps only at line breaks.
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    /// The point of the text's block that stands at the object: (0, 0) its bottom-left, (1, 1) its top-right.
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }

    std::optional<WorldRect> WorldBounds() const override;
    void Draw(const WorldView& view, const DrawStyle& style) const override;

protected:
    void Inject(Container& container) override;

private:
    /// The layout for a raster size, made again when the text or its settings changed.
    const TextLayout* Layout(int pixelSize) const;
    glm::vec2 LocalPoint(glm::vec2 layoutPoint, float unitsPerPixel, glm::vec2 block) const;

    std::string text_;
    bool literal_ = false;
    std::shared_ptr<const Font> font_;
    float fontSize_ = 0.5f;
    Color color_ = Color::White();
    TextAlign align_ = TextAlign::left;
    float width_ = 0;
    glm::vec2 pivot_{0.5f, 0.5f};

    struct Cache {
        std::string text;
        bool literal = false;
        const Font* font = nullptr;
        int pixelSize = 0;
        float width = 0;
        TextAlign align = TextAlign::left;
        Color color;
        TextLayout layout;
    };
    mutable std::optional<Cache> cache_;
};

}  // namespace engine
