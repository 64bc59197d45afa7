#include "ui/hud/cooldown_visual.h"

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/cooldown_handler.h"
#include "inventory/quick_panel/quick_list_element.h"

namespace greyfen {

void CooldownVisual::Describe(engine::Schema<CooldownVisual>& schema) {
    schema.Optional("CD", &CooldownVisual::CD);
    schema.Optional("text", &CooldownVisual::text);
    schema.Optional("selfImage", &CooldownVisual::selfImage);
    schema.Optional("IsQuickCooldown", &CooldownVisual::IsQuickCooldown);
    schema.Optional("ConnectedSlot", &CooldownVisual::ConnectedSlot);
}

void CooldownVisual::OnCreate() { DisableUI(); }

void CooldownVisual::OnEnable() { GlobalEvents::OnCantShoot.Add(this, &CooldownVisual::HandleCooldown); }

void CooldownVisual::OnDisable() {
    GlobalEvents::OnCantShoot.Remove(this, &CooldownVisual::HandleCooldown);
    if (!isGoing || !countdown_.Running()) return;
    // Hidden in the middle of a countdown: shooting is not held up by a countdown that nobody sees, which
    // still runs to its end on the runner (a weapon change still puts its weapon into the hands).
    GlobalEvents::SendOnCanShoot();
}

void CooldownVisual::HandleCooldown(int cooldownTime, bool isUsing) { StartCD(cooldownTime, isUsing); }

void CooldownVisual::StartCD(int cooldownTime, bool isUsing) {
    CooldownHandler* handler = CooldownHandler::Instance();
    if (!handler) return;
    isGoing = true;
    countdown_ = handler->StartCooldown(*this, cooldownTime, isUsing);
}

void CooldownVisual::EnbleUI() {
    if (CD) CD->SetEnabled(true);
    if (text) text->SetEnabled(true);
    if (selfImage) selfImage->SetEnabled(true);
}

void CooldownVisual::DisableUI() {
    if (text) {
        text->SetText({});
        text->SetEnabled(false);
    }
    if (CD) CD->SetEnabled(false);
    if (selfImage) selfImage->SetEnabled(false);
}

void CooldownVisual::DisableItself() { Owner().SetActive(false); }

}  // namespace greyfen
