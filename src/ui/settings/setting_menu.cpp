/*
 * Carries the three slider values into the settings store and forwards two buttons to the tutorial
 * and the main quests. Saving hangs on OnDisable, so hiding the menu is enough to keep the values,
 * and SaveSound can also be called as an action. The store, the sliders and the singletons may
 * each be absent, and then that step is left out.
 */
#include "ui/settings/setting_menu.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/slider.h"
#include "quests/main_quests/main_quest_manager.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

void SettingMenu::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void SettingMenu::OnDisable() { SaveSound(); }

void SettingMenu::SaveSound() {
    if (!settings_) return;
    // Each slider is written even when it was not moved.
    if (musicSlider) settings_->SetFloat("musicVolume", musicSlider->Value());
    // The keys "musicVolume" and "soundVolume" are the ones Settings reads at the start of the
    // game scene, so a key renamed here must be renamed there too.
    if (soundSlider) settings_->SetFloat("soundVolume", soundSlider->Value());
    if (joystickSlider) settings_->SetFloat("joystickScale", joystickSlider->Value());
    settings_->Save();
}

void SettingMenu::StartTutorial() {
    // The inventory is closed through its own button first, so the tutorial does not start under
    // an open window.
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
    if (!Tutorial.empty()) engine::Instantiate(Tutorial, Owner().GetScene());
}

void SettingMenu::ResetMainQuest() {
    Messenger* messenger = Messenger::Instance();
    if (!messenger) return;
    // The lambda captures nothing and looks the manager up only once it is run, so it does not
    // depend on this menu still being there.
    messenger->ShowConfirmationAllMessage(
        [] {
            if (MainQuestManager* manager = MainQuestManager::Instance()) manager->DeleteAllQuestsProgress();
        },
        L::Localize("DescWords.Attention"), L::Localize("DescWords.AreYouSureConfirm"));
}

void SettingMenu::Describe(engine::Schema<SettingMenu>& schema) {
    schema.Optional("musicSlider", &SettingMenu::musicSlider);
    schema.Optional("soundSlider", &SettingMenu::soundSlider);
    schema.Optional("joystickSlider", &SettingMenu::joystickSlider);
    schema.Optional("Tutorial", &SettingMenu::Tutorial);
    schema.Action("StartTutorial", &SettingMenu::StartTutorial);
    schema.Action("ResetMainQuest", &SettingMenu::ResetMainQuest);
    schema.Action("SaveSound", &SettingMenu::SaveSound);
}

}  // namespace greyfen
