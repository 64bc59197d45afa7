/*
 * Lets a keypad in the world open one shared panel, lend it a code and an action, and have the
 * action run when the typed digits match. The typed digits are kept apart from the shown text,
 * because the text also carries the result words. Confirming starts a routine that blocks the keys
 * until its result has been shown. Closing deactivates the panel's object, and OnDisable then
 * tells the UI controller.
 */
#include "world/keypad/code_panel.h"

#include "core/sound/sound_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/outline/sprite_outline.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

void CodePanel::Describe(engine::Schema<CodePanel>& schema) {
    schema.Optional("panelText", &CodePanel::panelText);
    schema.Optional("code", &CodePanel::code);
    schema.Action("AddDigit", &CodePanel::AddDigit);
    schema.Action("DeleteDigit", &CodePanel::DeleteDigit);
    schema.Action("StartEnterRoutine", &CodePanel::StartEnterRoutine);
    schema.Action("Close", &CodePanel::Close);
}

void CodePanel::OnCreate() {
    // A first panel that is already being destroyed does not count, so a new one can take its
    // place.
    if (CodePanel* first = instance_.Get(); first && first != this && !first->Destroying()) {
        Owner().Destroy();
        return;
    }
    instance_ = this;
}

void CodePanel::OnDestroy() {
    // A duplicate that destroyed itself in OnCreate must not clear the reference to the first
    // panel.
    if (instance_.Get() == this) instance_.Reset();
}

void CodePanel::OnEnable() {
    showingResult_ = false;
    // Digits left from an earlier opening are dropped; the code and the action stay until a keypad
    // replaces them.
    typed_.clear();
    SetText("");
}

void CodePanel::OnDisable() {
    // The routine of a result ends with the panel.
    showingResult_ = false;
    if (UIGlobalController* controller = UIGlobalController::Instance()) controller->DeactivateCodePanel();
}

std::string CodePanel::Text() const {
    const engine::UiText* text = panelText.Get();
    // Without a text element the typed digits stand in, and result words are then not reported.
    return text ? text->Text() : typed_;
}

void CodePanel::SetText(const std::string& text) {
    if (engine::UiText* shown = panelText.Get()) shown->SetText(text);
}

void CodePanel::AddDigit(int digit) {
    // A result on show is no place to type into.
    if (showingResult_) return;
    SoundManager::PlaySound("Press2");
    // The key sound has already played, so a seventh digit or a value outside 0 to 9 clicks but
    // changes nothing.
    if (typed_.size() >= kMaxDigits || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    SetText(typed_);
}

void CodePanel::DeleteDigit() {
    if (showingResult_) return;
    SoundManager::PlaySound("Press2");
    if (typed_.empty()) return;
    typed_.pop_back();
    SetText(typed_);
}

void CodePanel::StartEnterRoutine() {
    // Confirming again while the result is shown would compare that word with the code.
    if (showingResult_ || !ActiveAndEnabled()) return;
    StartRoutine(Enter());
}

void CodePanel::Close() { Owner().SetActive(false); }

engine::Routine CodePanel::Enter() {
    showingResult_ = true;
    // An empty code matches nothing, so confirming without input cannot open a keypad that has no
    // code. The comparison is by text: "012" is not "12".
    if (!code.empty() && typed_ == code) {
        SoundManager::PlaySound("LockOpened");
        SetText(kCorrect);
        co_await engine::Seconds(1);
        typed_.clear();
        SetText("");
        // The result flag is still set here, so the keys stay dead from the match until the panel
        // closes.
        if (action) action();
        co_await engine::Seconds(0.5);
        showingResult_ = false;
        Owner().SetActive(false);
        co_return;
    }
    SoundManager::PlaySound("Error");
    SetText(kWrong);
    co_await engine::Seconds(1);
    typed_.clear();
    SetText("");
    showingResult_ = false;
}

void CodePanelObject::Describe(engine::Schema<CodePanelObject>& schema) {
    schema.Optional("code", &CodePanelObject::code);
    schema.Optional("shootingRange", &CodePanelObject::shootingRange);
    schema.Optional("interactionType", &CodePanelObject::interactionType);
    // This content key differs from its field: "sleepIcon" fills interactIcon, so renaming the key
    // would leave existing content unread.
    schema.Optional("sleepIcon", &CodePanelObject::interactIcon);
    schema.Optional("outline", &CodePanelObject::outline);
    schema.Optional("NotInterractable", &CodePanelObject::notInterractable);
}

void CodePanelObject::Use(Character*) {
    UIGlobalController* controller = UIGlobalController::Instance();
    // The panel is opened before it is looked up, since it registers its instance only in
    // OnCreate. The controller's own reference serves when no instance is registered.
    if (controller) controller->ActivateCodePanel();
    CodePanel* panel = CodePanel::Instance();
    if (!panel && controller) panel = controller->codePanel.Get();
    if (!panel) return;
    // The action runs long after this call, when the keypad may be gone; the reference is checked
    // then, where a plain pointer would dangle.
    panel->RecordAction([keypad = engine::Ref<CodePanelObject>(this)] {
        if (CodePanelObject* alive = keypad.Get()) alive->GoToShootingRange();
    });
    // Each use overwrites the code and action of the keypad used before, so one panel serves them
    // all.
    panel->SetCode(code);
}

void CodePanelObject::GoToShootingRange() {
    Character* local = PlayerFactory::LocalCharacter();
    const engine::SceneObject* range = shootingRange.Get();
    if (local && range) local->Owner().SetPosition(range->Position());
}

void CodePanelObject::OnSelected() {
    if (Destroying() || Owner().Destroying()) return;
    if (SpriteOutline* shown = outline.Get()) shown->SetEnabled(true);
}

void CodePanelObject::OnDeselected() {
    if (Destroying() || Owner().Destroying()) return;
    if (SpriteOutline* shown = outline.Get()) shown->SetEnabled(false);
}

}  // namespace greyfen
