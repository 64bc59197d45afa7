#include "ui/menu/panels_controller.h"

#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void SelectorPanel::OnCreate() {
    if (!panel) panel = &Owner();
    if (panelId.empty()) panelId = Owner().Name();
}

namespace {

bool Usable(const engine::Ref<SelectorPanel>& panel) { return panel && !panel->panelId.empty() && panel->panel; }

}  // namespace

void PanelsController::OnCreate() {
    // The panels name themselves when they are created, which the tree order may put after this switcher.
    for (const auto& panel : panels)
        if (panel) {
            if (!panel->panel) panel->panel = &panel->Owner();
            if (panel->panelId.empty()) panel->panelId = panel->Owner().Name();
        }
    if (defaultPanel) {
        if (!defaultPanel->panel) defaultPanel->panel = &defaultPanel->Owner();
        if (defaultPanel->panelId.empty()) defaultPanel->panelId = defaultPanel->Owner().Name();
    }
    isCorrectlyConfigured = !panels.empty();
    for (const auto& panel : panels)
        if (!Usable(panel)) isCorrectlyConfigured = false;
    if (useDefaultPanel && !Usable(defaultPanel)) isCorrectlyConfigured = false;
}

void PanelsController::Start() {
    if (!isCorrectlyConfigured) return;
    if (useDefaultPanel) OpenPanel(defaultPanel->panelId);
    SoundManager::PlayMusic("MenuTheme", true);
    if (gridOthGamesButt) gridOthGamesButt->SetActive(true);
}

void PanelsController::OpenPanel(const std::string& panelId) {
    if (!isCorrectlyConfigured) return;
    engine::Ref<SelectorPanel> found;
    for (const auto& panel : panels)
        if (panel && panel->panelId == panelId) {
            found = panel;
            break;
        }
    if (!found) return;
    // A panel being closed that is opened again stays: its pending close is called off.
    StopAllRoutines();
    found->panel->SetActive(true);
    found->OpenAnimation();
    if (openedPanel && openedPanel.Get() != found.Get() && openedPanel->panelId != kChooseCharacter)
        openedPanel->panel->SetActive(false);
    openedPanel = found;
    isOpenedPanel = true;
}

void PanelsController::ClosePanel(const std::string&) {
    if (!isCorrectlyConfigured || !openedPanel) return;
    openedPanel->CloseAnimation();
    StartRoutine(CloseAfterDelay(openedPanel));
}

engine::Routine PanelsController::CloseAfterDelay(engine::Ref<SelectorPanel> closing) {
    co_await engine::Seconds(animationDuration);
    if (closing && closing->panel) closing->panel->SetActive(false);
    // The closed panel is no longer the opened one, so that opening it again shows it.
    if (openedPanel.Get() == closing.Get()) {
        openedPanel.Reset();
        if (!defaultPanel || defaultPanel->panelId.empty()) isOpenedPanel = false;
    }
}

}  // namespace greyfen
