#include "ui/settings/setting_menu.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "quests/main_quests/main_quest_manager.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

void SettingMenu::StartTutorial() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
    if (!Tutorial.empty()) engine::Instantiate(Tutorial, Owner().GetScene());
}

void SettingMenu::ResetMainQuest() {
    Messenger* messenger = Messenger::Instance();
    if (!messenger) return;
    messenger->ShowConfirmationAllMessage(
        [] {
            if (MainQuestManager* manager = MainQuestManager::Instance()) manager->DeleteAllQuestsProgress();
        },
        L::Localize("DescWords.Attention"), L::Localize("DescWords.AreYouSureConfirm"));
}

void SettingMenu::Describe(engine::Schema<SettingMenu>& schema) {
    schema.Optional("Tutorial", &SettingMenu::Tutorial);
    schema.Action("StartTutorial", &SettingMenu::StartTutorial);
    schema.Action("ResetMainQuest", &SettingMenu::ResetMainQuest);
}

}  // namespace greyfen
