/*
 * Counts cooldowns down on their overlays and raises OnCanShoot when a wait is over. StartCooldown
 * runs a Countdown routine for an overlay and keeps its handle, while WatchWait answers each
 * OnCantShoot with an Unclaimed routine. That one checks a frame later, through countdowns_ and
 * starts_, whether an overlay took the wait, and times it itself if none did.
 */
#include "inventory/cooldown_handler.h"

#include "core/events/global_events.h"
#include "core/text/number_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/item_slot.h"
#include "inventory/quick_panel.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "ui/hud/cooldown_visual.h"

#include <vector>

namespace greyfen {
void CooldownHandler::OnCreate() {
    // The cooldown handler of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

void CooldownHandler::OnEnable() {
    // Only the published handler listens, so a duplicate on its way out does not time the same
    // wait a second time.
    if (instance_.Get() == this) GlobalEvents::OnCantShoot.Add(this, &CooldownHandler::WatchWait);
}

void CooldownHandler::OnDisable() { GlobalEvents::OnCantShoot.Remove(this, &CooldownHandler::WatchWait); }

void CooldownHandler::OnDestroy() {
    // A duplicate being destroyed must not unpublish the handler that is in use.
    if (instance_.Get() == this) instance_ = nullptr;
}

engine::RoutineHandle CooldownHandler::StartCooldown(CooldownVisual& cooldownVisual, int cooldownTime, bool isUsing) {
    // Counted even if the countdown ends at once and is not kept below, so that Unclaimed can
    // still tell that an overlay answered.
    ++starts_;
    const engine::RoutineHandle countdown = StartRoutine(Countdown(&cooldownVisual, cooldownTime, isUsing));
    // Ended handles are cleared out at each start, which keeps the list from growing with every
    // cooldown.
    std::erase_if(countdowns_, [](engine::RoutineHandle handle) { return !handle.Running(); });
    if (countdown.Running()) countdowns_.push_back(countdown);
    return countdown;
}

int CooldownHandler::RunningCountdowns() const {
    int running = 0;
    for (engine::RoutineHandle handle : countdowns_) running += handle.Running() ? 1 : 0;
    return running;
}

void CooldownHandler::StopCooldown(engine::RoutineHandle countdown) {
    if (countdown) StopRoutine(countdown);
}

// The overlay is held as a Ref and tested again after every wait, because it may be destroyed
// between two seconds.
engine::Routine CooldownHandler::Countdown(engine::Ref<CooldownVisual> overlay, int cooldownTime, bool isUsing) {
    if (overlay) overlay->EnbleUI();
    float left = static_cast<float>(cooldownTime);
    while (left > 0) {
        if (overlay && overlay->text) overlay->text->SetText(NumberText(left));
        left -= 1;
        if (overlay && overlay->CD) overlay->CD->SetFillAmount(left / static_cast<float>(cooldownTime));
        co_await engine::Seconds(1);
    }
    QuickListElement* element = nullptr;
    if (overlay) {
        if (overlay->text) overlay->text->SetText({});
        overlay->DisableUI();
        overlay->isGoing = false;
        if (!overlay->IsQuickCooldown) overlay->DisableItself();
        element = overlay->ConnectedSlot.Get();
    }
    // Raised even when the overlay is gone: the end of the wait does not depend on its display.
    GlobalEvents::SendOnCanShoot();
    if (isUsing || !element) co_return;
    QuickPanel* panel = element->ParentQuickPanel.Get();
    if (panel && element->connectedSlot && element->connectedSlot->HasItem())
        panel->InstantActiveWeaponChanged(element, element->FrameShown());
}

void CooldownHandler::WatchWait(int cooldownTime, bool) { StartRoutine(Unclaimed(cooldownTime, starts_)); }

engine::Routine CooldownHandler::Unclaimed(int cooldownTime, std::uint64_t startsBefore) {
    // The overlays answer the same raise, before or after this handler; by the next frame each of them that
    // listens has started its countdown, which ends the wait.
    co_await engine::NextFrame();
    // Both tests are needed. An overlay that answered before WatchWait is already in startsBefore
    // and shows only as a running countdown; one that answered later and ended at once shows only
    // in starts_, say 8 against 7.
    if (RunningCountdowns() > 0 || starts_ != startsBefore) co_return;
    if (cooldownTime > 0) co_await engine::Seconds(cooldownTime);
    GlobalEvents::SendOnCanShoot();
}

}  // namespace greyfen
