/*
 * Handles the press of one modification choice by passing it on to the workbench window. The
 * object's name becomes the window's chosen modification, and an open choice then has the window
 * rebuild its page. Without a window, or while a job waits, the press does nothing.
 */
#include "crafting/workbench/mod_button.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "crafting/workbench/workbench.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

void ModButton::EnableMod() {
    Workbench* panel = Workbench::Singleton();
    if (!panel || panel->JobRunning()) return;
    // The name is stored before the open test, so a closed choice replaces the earlier one too.
    panel->modNum = Owner().Name();
    if (!open) {
        if (Messenger* messenger = Messenger::Instance()) {
            messenger->ShowInfoMessage(L::Localize("JEvents.Warning"), L::Localize("DescWords.ChangeNameCansel"));
            messenger->ShowInfoMessage(L::Localize("JEvents.Warning"), descText ? descText->Text() : std::string());
        }
        if (panel->modificButton) panel->modificButton->SetActive(false);
        return;
    }
    // The page shows the choice's time and the modification button only when it is built again.
    panel->StartProcessReadinessRoutine();
}

void ModButton::Describe(engine::Schema<ModButton>& schema) {
    schema.Optional("descText", &ModButton::descText);
    schema.Optional("button", &ModButton::button);
    schema.Optional("frame", &ModButton::frame);
    schema.Optional("open", &ModButton::open);
    schema.Action("EnableMod", &ModButton::EnableMod);
}

}  // namespace greyfen
