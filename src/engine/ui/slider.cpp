/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Presses
 * and drags go through FollowPointer, which turns the pointer's place into a value; that and the
 * public setters meet in Apply, which cleans the value, stores it, places the parts and then tells
 * the listeners. Changes of range or rounding pass the current value through the same path.
 */
#include "engine/ui/slider.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnCreate() {
    Selectable::OnCreate();
    if (maxValue_ < minValue_) std::swap(minValue_, maxValue_);
    // NaN is replaced first, because clamping would let it through.
    value_ = Clean(std::isnan(value_) ? minValue_ : value_);
    PlaceParts();
}

float Slider::Clean(float value) const {
    // Clamps to the whole numbers inside the range, since rounding afterwards could leave it: in
    // 0.5 to 3.7 the value 3.7 becomes 3, not 4. Halves round to the even neighbour by default, so
    // 2.5 gives 2.
    const float low = wholeNumbers_ ? std::ceil(minValue_) : minValue_;
    const float high = wholeNumbers_ ? std::floor(maxValue_) : maxValue_;
    value = std::clamp(value, low, std::max(low, high));
    return wholeNumbers_ ? std::nearbyint(value) : value;
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
    if (std::isnan(value)) return;
    value = Clean(value);
    // Compared after cleaning, so a drag that stays on the same whole number tells nobody. Value
    // and parts are updated before the calls, so listeners see the new state.
    if (value == value_) return;
    value_ = value;
    PlaceParts();
    if (!notify) return;
    InvokeAll(onValueChanged_, value);
    Lifecycle::Guard(*this, "OnValueChanged", [&] { OnValueChanged.Raise(value); });
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    minValue_ = std::min(min, max);
    maxValue_ = std::max(min, max);
    SetValue(value_);
    // Needed even when SetValue finds nothing to change: 5 in 0 to 10 is a share of 0.5, but in 0
    // to 20 it is 0.25.
    PlaceParts();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::Normalized() const {
    const float span = maxValue_ - minValue_;
    return span > 0 ? std::clamp((value_ - minValue_) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::SetParts(UiRect* fill, UiRect* handle) {
    fill_ = fill;
    handle_ = handle;
    PlaceParts();
}

void Slider::PlaceParts() {
    const bool horizontal = direction_ == SliderDirection::leftToRight || direction_ == SliderDirection::rightToLeft;
    const bool reversed = direction_ == SliderDirection::rightToLeft || direction_ == SliderDirection::topToBottom;
    const float share = Normalized();
    const int axis = horizontal ? 0 : 1;
    if (UiRect* fill = fill_.Get()) {
        glm::vec2 low{0, 0}, high{1, 1};
        // A share of 0.3 fills 0 to 0.3, or 0.7 to 1 when reversed; across the direction the part
        // spans its whole parent.
        if (reversed)
            low[axis] = 1 - share;
        else
            high[axis] = share;
        fill->SetAnchors(low, high);
    }
    if (UiRect* handle = handle_.Get()) {
        glm::vec2 low{0, 0}, high{1, 1};
        low[axis] = high[axis] = reversed ? 1 - share : share;
        handle->SetAnchors(low, high);
    }
}

void Slider::FollowPointer(const PointerEvent& event) {
    // Checked here because the base class ignores a press on a disabled control without telling
    // the caller.
    if (!Usable()) return;
    const UiRect* rect = Owner().GetComponent<UiRect>();
    if (!rect) return;
    const CanvasRect& area = rect->Rect();
    const bool horizontal = direction_ == SliderDirection::leftToRight || direction_ == SliderDirection::rightToLeft;
    const int axis = horizontal ? 0 : 1;
    const float length = area.Size()[axis];
    if (length <= 0) return;
    float share = std::clamp((event.position[axis] - area.min[axis]) / length, 0.0f, 1.0f);
    if (direction_ == SliderDirection::rightToLeft || direction_ == SliderDirection::topToBottom) share = 1 - share;
    // On a rectangle from 100 with length 200, a pointer at 150 is a share of 0.25, or 0.75 from
    // right to left, which gives 7.5 in a range of 0 to 10.
    SetValue(minValue_ + share * (maxValue_ - minValue_));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) { FollowPointer(event); }

}  // namespace engine
