#include "inventory/cooldown_handler.h"

#include "core/events/global_events.h"
#include "core/text/number_text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/hud/cooldown_visual.h"

namespace greyfen {

void CooldownHandler::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        Destroy();
        return;
    }
    instance_ = this;
}

void CooldownHandler::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

engine::RoutineHandle CooldownHandler::StartCooldown(CooldownVisual& cooldownVisual, int cooldownTime, bool isUsing) {
    // At the end, a cooldown that does not come from using an item gives the quick slot of the overlay its
    // weapon back; overlays are tied to quick slots once the quick panel's buttons exist.
    (void)isUsing;
    return StartRoutine(Countdown(&cooldownVisual, cooldownTime));
}

void CooldownHandler::StopCooldown(engine::RoutineHandle countdown) {
    if (countdown) StopRoutine(countdown);
}

engine::Routine CooldownHandler::Countdown(engine::Ref<CooldownVisual> overlay, int cooldownTime) {
    overlay->EnbleUI();
    float left = static_cast<float>(cooldownTime);
    while (left > 0) {
        if (overlay && overlay->text) overlay->text->SetText(NumberText(left));
        left -= 1;
        if (overlay && overlay->CD) overlay->CD->SetFillAmount(left / static_cast<float>(cooldownTime));
        co_await engine::Seconds(1);
    }
    if (overlay) {
        overlay->isGoing = false;
        if (overlay->text) overlay->text->SetText({});
        overlay->DisableUI();
        if (!overlay->IsQuickCooldown) overlay->DisableItself();
    }
    GlobalEvents::SendOnCanShoot();
}

}  // namespace greyfen
