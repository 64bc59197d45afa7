#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/alignment.h"
#include "engine/ui/canvas_rect.h"

#include <vector>

namespace engine {

class UiRect;

/// Places the shown children of its object that have a rectangle, in their order, instead of their anchors.
/// Spacing and padding are in canvas units of the object and grow with its scale.
class LayoutGroup : public Component {
public:
    static void Describe(Schema<LayoutGroup>& schema) {
        schema.Optional("padding", &LayoutGroup::padding_);
        schema.Optional("alignment", &LayoutGroup::alignment_);
    }

    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }
    UiAlign Alignment() const { return alignment_; }
    void SetAlignment(UiAlign alignment) { alignment_ = alignment; }

    /// The children's rectangles inside the group's rectangle, one for each child, at the given scale.
    virtual std::vector<CanvasRect> Arrange(const CanvasRect& area, const std::vector<const UiRect*>& children,
                                            float scale) const = 0;

protected:
    /// The area inside the padding.
    CanvasRect Inner(const CanvasRect& area, float scale) const;

private:
    Padding padding_;
    UiAlign alignment_ = UiAlign::upperLeft;
};

/// Children one after another along one axis: a row from left to right, or a column from top to bottom. Each
/// keeps its own size unless the group controls it: along the axis the children then share the free length
/// equally, across it they fill the group.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Schema<LinearLayout>& schema) {
        schema.Inherit<LayoutGroup>();
        schema.Optional("spacing", &LinearLayout::spacing_);
        schema.Optional("controlWidth", &LinearLayout::controlWidth_);
        schema.Optional("controlHeight", &LinearLayout::controlHeight_);
    }

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetControlSize(bool width, bool height) {
        controlWidth_ = width;
        controlHeight_ = height;
    }

    std::vector<CanvasRect> Arrange(const CanvasRect& area, const std::vector<const UiRect*>& children,
                                    float scale) const override;

protected:
    explicit LinearLayout(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
    float spacing_ = 0;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
};

}  // namespace engine
