#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas_rect.h"

#include <glm/vec2.hpp>

namespace engine {

/// The rectangle of a piece of interface, relative to its parent's. The anchors are shares of the parent's
/// rectangle (0 to 1 on each axis); `position` moves the pivot away from the anchors' point, and `size` is
/// added to the anchors' span, so with both anchors at one point it is the plain size. The object's local
/// scale grows the rectangle, and everything inside it, about the pivot. The UI system computes the rectangle
/// in canvas units before it hit-tests and draws; a layout on the parent places it instead.
class UiRect final : public Component {
public:
    static void Describe(Schema<UiRect>& schema) {
        schema.Optional("anchorMin", &UiRect::anchorMin_);
        schema.Optional("anchorMax", &UiRect::anchorMax_);
        schema.Optional("pivot", &UiRect::pivot_);
        schema.Optional("position", &UiRect::position_);
        schema.Optional("size", &UiRect::size_);
        schema.Optional("clipChildren", &UiRect::clipChildren_);
    }

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 Position() const { return position_; }
    void SetPosition(glm::vec2 position) { position_ = position; }
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }
    /// The edges' distances from the anchors' rectangle: lower left and upper right.
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    /// Anchors at the parent's corners, no offsets: the parent's whole rectangle.
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        position_ = size_ = {0, 0};
    }
    bool ClipsChildren() const { return clipChildren_; }
    void SetClipsChildren(bool clip) { clipChildren_ = clip; }

    /// The last computed rectangle, in units of its canvas.
    const CanvasRect& Rect() const { return rect_; }
    /// The product of the local scales from the canvas down to this object.
    float Scale() const { return scale_; }

    /// The rectangle within a parent's rectangle, the parent's scale given.
    CanvasRect Compute(const CanvasRect& parent, float parentScale, float ownScale) const;

    // Set by the layout pass.
    void SetComputed(const CanvasRect& rect, float scale) {
        rect_ = rect;
        scale_ = scale;
        computedAt_ = position_;
    }
    /// The position for which Rect() was computed.
    glm::vec2 ComputedPosition() const { return computedAt_; }

private:
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 position_{0, 0};
    glm::vec2 size_{100, 100};
    bool clipChildren_ = false;
    CanvasRect rect_;
    float scale_ = 1;
    glm::vec2 computedAt_{0, 0};
};

}  // namespace engine
