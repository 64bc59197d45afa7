/*
 * Keeps a switch's state, its checkmark and its group in step. Clicks and both setters end in
 * Apply, which stores the state, tells the group and only then notifies; membership in the group
 * follows enabling and disabling.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // Apply acts only on a change, so the authored state has to be shown here.
    if (SceneObject* mark = checkmark_.Get()) mark->SetActive(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) group->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    // An inactive toggle is registered later, by OnEnable.
    if (group && ActiveAndEnabled()) group->Register(*this);
    if (group && isOn_) group->TurnedOn(*this);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    // Also ends the exchange with the group: members it turns off come back through here with
    // false and never call TurnedOn.
    if (on == isOn_) return;
    isOn_ = on;
    if (SceneObject* mark = checkmark_.Get()) mark->SetActive(on);
    if (on)
        if (ToggleGroup* group = group_.Get()) group->TurnedOn(*this);
    if (!notify) return;
    InvokeAll(onValueChanged_, on);
    Lifecycle::Guard(*this, "OnValueChanged", [&] { OnValueChanged.Raise(on); });
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    ToggleGroup* group = group_.Get();
    if (isOn_ && group && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
