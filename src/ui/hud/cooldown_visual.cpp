#include "ui/hud/cooldown_visual.h"

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/cooldown_handler.h"

namespace greyfen {

void CooldownVisual::Describe(engine::Schema<CooldownVisual>& schema) {
    schema.Optional("CD", &CooldownVisual::CD);
    schema.Optional("text", &CooldownVisual::text);
    schema.Optional("selfImage", &CooldownVisual::selfImage);
    schema.Optional("IsQuickCooldown", &CooldownVisual::IsQuickCooldown);
}

void CooldownVisual::OnCreate() { DisableUI(); }

void CooldownVisual::OnEnable() { GlobalEvents::OnCantShoot.Add(this, &CooldownVisual::HandleCooldown); }

void CooldownVisual::OnDisable() {
    GlobalEvents::OnCantShoot.Remove(this, &CooldownVisual::HandleCooldown);
    if (!isGoing || !countdown_.Running()) return;
    // Hidden in the middle of a countdown: it ends here, and shooting is not held up by a countdown that
    // nobody sees end.
    if (CooldownHandler* handler = CooldownHandler::Instance()) handler->StopCooldown(countdown_);
    countdown_ = {};
    isGoing = false;
    DisableUI();
    GlobalEvents::SendOnCanShoot();
}

void CooldownVisual::HandleCooldown(int cooldownTime, bool isUsing) { StartCD(cooldownTime, isUsing); }

void CooldownVisual::StartCD(int cooldownTime, bool isUsing) {
    CooldownHandler* handler = CooldownHandler::Instance();
    if (!handler) return;
    // A new wait replaces the running one, so that two countdowns never write to one overlay.
    if (countdown_.Running()) handler->StopCooldown(countdown_);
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
