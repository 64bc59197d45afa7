/*
 * Keeps one tab selected and makes colours and panels follow it. Clicks, SelectPanel and the
 * default choice all go through OnTabSelected, which updates selectedTab and lets ResetTabs bring
 * the strip in line with it.
 */
#include "ui/windows/tab_group.h"

#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "ui/windows/tab_button.h"

namespace greyfen {

void TabGroup::Describe(engine::Schema<TabGroup>& schema) {
    schema.Optional("tabButtons", &TabGroup::tabButtons);
    schema.Optional("tabIdle", &TabGroup::tabIdle);
    schema.Optional("tabSelected", &TabGroup::tabSelected);
    schema.Action("ResetAllTabs", &TabGroup::ResetAllTabs);
    schema.Action("SwitchToInventoryTab", &TabGroup::SwitchToInventoryTab);
}

// A tab chosen before the first frame (the quest tab opened straight from the HUD) stays chosen.
void TabGroup::Start() {
    if (!selectedTab) SwitchToInventoryTab();
}

void TabGroup::OnEnable() {
    // Before Start has run, the first choice is left to it.
    if (Started()) SwitchToInventoryTab();
}

void TabGroup::SwitchToInventoryTab() {
    if (!tabButtons.empty() && tabButtons.front()) OnTabSelected(tabButtons.front().Get());
}

void TabGroup::OnTabSelected(TabButton* button) {
    SoundManager::PlaySoundNotSync("Press");
    if (TabButton* previous = selectedTab.Get()) previous->Deselect();
    // Must be set before ResetTabs, which compares each tab with it. With a null button the old
    // tab is still deselected and every panel in the list hides.
    selectedTab = button;
    if (button) button->Select();
    ResetTabs();
    // ResetTabs leaves the selected tab's colour alone, so it is set here.
    if (button && button->backGround) button->backGround->SetColor(tabSelected);
}

void TabGroup::ResetTabs() {
    for (const auto& tab : tabButtons) {
        if (!tab) continue;
        if (tab == selectedTab) {
            if (tab->connectedPanel) tab->connectedPanel->SetActive(true);
            continue;
        }
        if (tab->backGround) tab->backGround->SetColor(tabIdle);
        if (tab->connectedPanel) tab->connectedPanel->SetActive(false);
    }
}

void TabGroup::ResetAllTabs() {
    for (const auto& tab : tabButtons)
        if (tab && tab->backGround) tab->backGround->SetColor(tabIdle);
}

bool TabGroup::SelectPanel(const engine::SceneObject* panel) {
    for (const auto& tab : tabButtons)
        if (tab && panel && tab->connectedPanel.Get() == panel) {
            // A tab already selected is not selected again, so neither sound nor events repeat.
            if (tab != selectedTab) OnTabSelected(tab.Get());
            return true;
        }
    return false;
}

void TabGroup::Subscribe(TabButton* button) { tabButtons.emplace_back(button); }

}  // namespace greyfen
