#pragma once

#include "engine/ui/alignment.h"
#include "engine/ui/ui_graphic.h"

#include <string>

namespace engine {

class Font;

/// A text in its rectangle: wrapped, or shrunk down to `minSize` until it fits. Its tags (colour, size, align,
/// line height) are read unless it is literal, as what a player types always is. Not a raycast target unless
/// authored so, so a label never takes a finger from the control under it.
class UiText final : public UiGraphic {
public:
    UiText() : UiGraphic(false) {}

    static void Describe(Schema<UiText>& schema) {
        schema.Inherit<UiGraphic>();
        schema.Optional("text", &UiText::text_);
        schema.Optional("font", &UiText::font_);
        schema.Optional("size", &UiText::size_);
        schema.Optional("minSize", &UiText::minSize_);
        schema.Optional("align", &UiText::align_);
        schema.Optional("lineHeight", &UiText::lineHeight_);
        schema.Optional("wrap", &UiText::wrap_);
        schema.Optional("shrinkToFit", &UiText::shrinkToFit_);
        schema.Optional("literal", &UiText::literal_);
    }

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size; }
    float MinSize() const { return minSize_; }
    void SetMinSize(float size) { minSize_ = size; }
    UiAlign Align() const { return align_; }
    void SetAlign(UiAlign align) { align_ = align; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }
    bool Literal() const { return literal_; }
    void SetLiteral(bool literal) { literal_ = literal; }

    void Paint(UiPainter& painter, const CanvasRect& rect) const override;

    /// The width of its widest line in that font at its own size, in canvas units: unwrapped and unshrunk, tags
    /// read unless it is literal. 0 for no text.
    float LineWidth(const engine::Font& font) const;

private:
    std::string text_;
    std::string font_;
    float size_ = 32;
    float minSize_ = 24;
    UiAlign align_ = UiAlign::middleCenter;
    float lineHeight_ = 1;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
    bool literal_ = false;
};

}  // namespace engine
