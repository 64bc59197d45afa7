/*
 * Passes a text and its settings to the painter as they are, leaving wrapping and shrinking to it,
 * and measures the text's width without one.
 */
#include "engine/ui/ui_text.h"

#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/ui/ui_painter.h"

namespace engine {

void UiText::Paint(UiPainter& painter, const CanvasRect& rect) const {
    if (text_.empty()) return;
    UiTextDraw draw;
    draw.text = text_;
    draw.rect = rect;
    draw.color = ShownColor();
    draw.font = font_;
    draw.size = size_;
    draw.minSize = minSize_;
    draw.align = align_;
    draw.lineHeight = lineHeight_;
    draw.wrap = wrap_;
    draw.shrinkToFit = shrinkToFit_;
    draw.literal = literal_;
    painter.DrawText(draw);
}

float UiText::LineWidth(const engine::Font& font) const {
    if (text_.empty()) return 0;
    TextOptions options;
    options.size = size_;
    options.lineSpacing = lineHeight_;
    // The options carry neither wrapping nor the minimum size, so changing those settings leaves
    // the width as it was.
    return MeasureText(font, literal_ ? LiteralText(text_) : ParseRichText(text_), options).x;
}

}  // namespace engine
