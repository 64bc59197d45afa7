#pragma once

#include "engine/render/color.h"
#include "engine/ui/alignment.h"
#include "engine/ui/canvas_rect.h"

#include <string_view>

namespace engine {

class Canvas;
struct Sprite;

enum class ImageType { simple, sliced, filled };
enum class FillMethod { horizontal, vertical, radial };
/// Where a fill starts: the left, bottom or top (radial, clockwise) for `start`; the other side for `end`.
enum class FillOrigin { start, end };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> values[] = {
        {ImageType::simple, "simple"}, {ImageType::sliced, "sliced"}, {ImageType::filled, "filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {
        {FillMethod::horizontal, "horizontal"}, {FillMethod::vertical, "vertical"}, {FillMethod::radial, "radial"}};
};
template <>
struct EnumNames<FillOrigin> {
    static constexpr std::pair<FillOrigin, const char*> values[] = {{FillOrigin::start, "start"},
                                                                    {FillOrigin::end, "end"}};
};

/// One image of the interface to draw.
struct UiSpriteDraw {
    const Sprite* sprite = nullptr;  ///< nullptr draws a plain rectangle of the colour
    CanvasRect rect;
    Color color;
    ImageType type = ImageType::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    FillOrigin fillOrigin = FillOrigin::start;
    float fillAmount = 1;  ///< 0 to 1
};

/// One text of the interface to draw; the text layout reads its tags unless it is literal.
struct UiTextDraw {
    std::string_view text;
    CanvasRect rect;
    Color color;
    std::string_view font;
    float size = 32;
    float minSize = 24;
    UiAlign align = UiAlign::middleCenter;
    float lineHeight = 1;
    bool wrap = true;
    bool shrinkToFit = false;
    bool literal = false;
};

/// What draws the interface: the UI system walks each visible canvas in order and hands it what to draw, in
/// canvas units of that canvas. Clips nest; a painter intersects them.
class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void BeginCanvas(const Canvas& canvas) = 0;
    virtual void EndCanvas(const Canvas&) {}
    virtual void DrawSprite(const UiSpriteDraw& draw) = 0;
    virtual void DrawText(const UiTextDraw& draw) = 0;
    virtual void PushClip(const CanvasRect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
