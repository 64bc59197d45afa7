#pragma once

#include "engine/scene/action_call.h"
#include "engine/scene/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

#include <vector>

namespace engine {

enum class SliderDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<SliderDirection, const char*> values[] = {{SliderDirection::leftToRight, "leftToRight"},
                                                                         {SliderDirection::rightToLeft, "rightToLeft"},
                                                                         {SliderDirection::bottomToTop, "bottomToTop"},
                                                                         {SliderDirection::topToBottom, "topToBottom"}};
};

/// A value between `minValue` and `maxValue` set by pressing or dragging along the control's rectangle. The
/// fill's anchors cover the share up to the value, and the handle's anchors sit at it.
class Slider final : public Selectable, public DragHandler {
public:
    static void Describe(Schema<Slider>& schema) {
        schema.Inherit<Selectable>();
        schema.Optional("minValue", &Slider::minValue_);
        schema.Optional("maxValue", &Slider::maxValue_);
        schema.Optional("wholeNumbers", &Slider::wholeNumbers_);
        schema.Optional("value", &Slider::value_);
        schema.Optional("direction", &Slider::direction_);
        schema.Optional("fill", &Slider::fill_);
        schema.Optional("handle", &Slider::handle_);
        schema.Optional("onValueChanged", &Slider::onValueChanged_, ReadValueCalls);
        schema.Action("SetValue", &Slider::SetValue);
    }

    float Value() const { return value_; }
    /// Held within the range and rounded when whole; a value that is not a number is refused. Tells the
    /// authored calls and OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    void SetDirection(SliderDirection direction) { direction_ = direction; }
    /// The value as a share of the range, 0 to 1.
    float Normalized() const;
    void SetParts(UiRect* fill, UiRect* handle);

    Event<float> OnValueChanged;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    float Clean(float value) const;
    void Apply(float value, bool notify);
    void FollowPointer(const PointerEvent& event);
    void PlaceParts();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::leftToRight;
    Ref<UiRect> fill_;
    Ref<UiRect> handle_;
    std::vector<ActionCall> onValueChanged_;
};

}  // namespace engine
