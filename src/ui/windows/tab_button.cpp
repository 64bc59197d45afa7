/*
 * Carries a click on the button to the tab group, which calls back Deselect on the previous tab
 * and Select on this one. Both run the authored calls first and then raise the event for listeners
 * in code. The tab never changes its own colour or panel.
 */
#include "ui/windows/tab_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "ui/windows/tab_group.h"

namespace greyfen {

void TabButton::Describe(engine::Schema<TabButton>& schema) {
    schema.Optional("connectedPanel", &TabButton::connectedPanel);
    schema.Optional("onSelected", &TabButton::onSelected_);
    schema.Optional("onDeselected", &TabButton::onDeselected_);
}

void TabButton::OnCreate() {
    tabGroup = Owner().GetComponentInParent<TabGroup>();
    backGround = Owner().GetComponent<engine::UiImage>();
    button = Owner().GetComponent<engine::Button>();
    if (button) button->OnClick.Add(this, &TabButton::OnClick);
}

void TabButton::OnDestroy() {
    // The handler was added only when OnCreate found a button.
    if (button) button->OnClick.Remove(this, &TabButton::OnClick);
}

void TabButton::OnClick() {
    if (tabGroup) tabGroup->OnTabSelected(this);
}

void TabButton::Select() {
    for (const engine::ActionCall& call : onSelected_) call.Invoke();
    OnSelected.Raise();
}

void TabButton::Deselect() {
    for (const engine::ActionCall& call : onDeselected_) call.Invoke();
    OnDeselected.Raise();
}

}  // namespace greyfen
