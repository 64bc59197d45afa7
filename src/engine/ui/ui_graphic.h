#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas_rect.h"

namespace engine {

class UiPainter;
class UiRect;

/// Something of the interface that is drawn in its object's rectangle and, as a raycast target, is what a
/// finger hits. A control's state (pressed, disabled) tints it on top of its own colour.
class UiGraphic : public Component {
public:
    static void Describe(Schema<UiGraphic>& schema) {
        schema.Optional("color", &UiGraphic::color_);
        schema.Optional("raycastTarget", &UiGraphic::raycastTarget_);
    }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    /// Its colour with the state's tint.
    Color ShownColor() const { return color_ * stateTint_; }

    /// The rectangle of its object, or of the nearest parent that has one; nullptr without any.
    const UiRect* Rect() const;

    virtual void Paint(UiPainter& painter, const CanvasRect& rect) const = 0;

protected:
    explicit UiGraphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_;
};

}  // namespace engine
