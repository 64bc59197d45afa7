#pragma once

#include "engine/scene/action_call.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"

#include <vector>

namespace engine {

/// A switch that a click flips. `checkmark` is shown while it is on. In a group, turning one on turns the
/// others off, and the one that is on stays on when clicked unless the group allows none.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Toggle>& schema) {
        schema.Inherit<Selectable>();
        schema.Optional("isOn", &Toggle::isOn_);
        schema.Optional("checkmark", &Toggle::checkmark_);
        schema.Optional("group", &Toggle::group_);
        schema.Optional("onValueChanged", &Toggle::onValueChanged_, ReadValueCalls);
        schema.Action("SetIsOn", &Toggle::SetIsOn);
    }

    bool IsOn() const { return isOn_; }
    /// Tells the authored calls and OnValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    Event<bool> OnValueChanged;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool on, bool notify);

    bool isOn_ = false;
    Ref<SceneObject> checkmark_;
    Ref<ToggleGroup> group_;
    std::vector<ActionCall> onValueChanged_;
};

}  // namespace engine
