/*
 * Runs the respawn panel and turns its buttons into revives. The panel is first handed the
 * countdown and the death it serves, is then shown, and from there listens for a completed
 * advertisement until it is hidden, disabled or destroyed. Each way back checks that the death
 * still awaits its revive, so a second press or a late advertisement does nothing. The paid and
 * the advertised way revive without dropping the inventory, while the regular way drops it first
 * and asks for confirmation where there is no save zone.
 */
#include "player/death/respawn_handle_ui.h"

#include "core/log/game_log.h"
#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/analytics/analytics.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "online/ads/ads_controller.h"
#include "player/death/player_death.h"
#include "player/death/player_death_counter.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"

#include <string>

namespace greyfen {

namespace {

bool InRoom() { return PlayerDeath::InRoom(); }

}  // namespace

void RespawnHandleUI::Describe(engine::Schema<RespawnHandleUI>& schema) {
    schema.Optional("counterText", &RespawnHandleUI::counterText);
    schema.Optional("reviveCost", &RespawnHandleUI::reviveCost);
    schema.Optional("buyNeuroTab", &RespawnHandleUI::buyNeuroTab);
    schema.Optional("reviveForAdButton", &RespawnHandleUI::reviveForAdButton);
    // The strings are the keys these methods are registered under, so the spelling of
    // ReactiveteCounter is part of its key.
    schema.Action("AdvRespawn", &RespawnHandleUI::AdvRespawn);
    schema.Action("CashRespawn", &RespawnHandleUI::CashRespawn);
    schema.Action("RegularRevive", &RespawnHandleUI::RegularRevive);
    schema.Action("OpenPremShop", &RespawnHandleUI::OpenPremShop);
    schema.Action("ReactiveteCounter", &RespawnHandleUI::ReactiveteCounter);
}

void RespawnHandleUI::OnCreate() {
    // Showing and hiding switch these children and not the panel's own object, so this component
    // stays enabled and its Update goes on while the panel looks closed.
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) children.emplace_back(&Owner().Child(i));
    // The panel of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        duplicate_ = true;
        Destroy();
        return;
    }
    instance_ = this;
}

void RespawnHandleUI::OnDestroy() {
    Listen(false);
    // Only the panel that holds the slot clears it; a duplicate, or an old panel that a new
    // scene's panel has already replaced, leaves the current one in place.
    if (!duplicate_ && instance_.Get() == this) instance_.Reset();
}

void RespawnHandleUI::OnEnable() {
    if (InRoom())
        if (engine::Button* button = reviveForAdButton.Get()) button->Owner().SetActive(false);
}

void RespawnHandleUI::OnDisable() { Listen(false); }

void RespawnHandleUI::Update() {
    engine::UiText* shown = counterText.Get();
    const PlayerDeathCounter* countdown = counter.Get();
    if (shown && countdown && shown->Owner().ActiveInHierarchy())
        shown->SetText(std::to_string(countdown->RemainedTime));
}

void RespawnHandleUI::Listen(bool on) {
    AdsController* ads = AdsController::Instance();
    // Without an ads controller there is nothing to listen to, and the other ways back work as
    // usual.
    if (!ads) return;
    if (on)
        ads->OnRewardedAdCompleted.Add(this, &RespawnHandleUI::AdvRespawn2);
    else
        ads->OnRewardedAdCompleted.Remove(this, &RespawnHandleUI::AdvRespawn2);
}

void RespawnHandleUI::SetDeadCharacter(Character*, PlayerDeathCounter* deathCounter, PlayerDeath* death) {
    counter = deathCounter;
    playerDeath = death;
}

void RespawnHandleUI::ShowRespawnHandleUI() {
    const AdsController* ads = AdsController::Instance();
    if (ads && ads->IsRewardedAdReady())
        ShowButton();
    else
        HideButton();
    // A new death starts without the shop link of an earlier refusal.
    if (engine::SceneObject* tab = buyNeuroTab.Get()) tab->SetActive(false);
    for (const auto& child : children)
        if (engine::SceneObject* object = child.Get()) object->SetActive(true);
    Listen(true);
}

void RespawnHandleUI::HideRespawnHandleUI() {
    HideButton();
    for (const auto& child : children)
        if (engine::SceneObject* object = child.Get()) object->SetActive(false);
    Listen(false);
}

void RespawnHandleUI::ShowButton() {
    engine::Button* button = reviveForAdButton.Get();
    if (!button) return;
    // In a room the button is both inert and hidden, even when an advertisement is ready.
    const bool offered = !InRoom();
    button->SetInteractable(offered);
    button->Owner().SetActive(offered);
}

void RespawnHandleUI::HideButton() {
    if (engine::Button* button = reviveForAdButton.Get()) {
        button->SetInteractable(false);
        button->Owner().SetActive(false);
    }
}

bool RespawnHandleUI::HasSaveZone() {
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    // No manager or no current location counts as no save zone, which leads the regular revive to
    // the warning.
    return manager && manager->CurrentLocation && manager->CurrentLocation->HasSaveZone;
}

void RespawnHandleUI::RegularRevive() {
    PlayerDeath* death = playerDeath.Get();
    if (!death || !death->AwaitsRevive()) return;
    if (!HasSaveZone()) {
        // Until the message is answered nothing is dropped and the countdown goes on, so the
        // countdown may revive the player first. The character may also be gone by then, which is
        // why the callback holds a Ref and looks it up again when it runs.
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowConfirmationAllMessage(
                [target = engine::Ref<PlayerDeath>(death)] {
                    if (PlayerDeath* confirmed = target.Get()) confirmed->ReviveNoSaveZone();
                },
                L::Localize("DescWords.Warning"), L::Localize("DescWords.WarningNoSaveZone"));
        return;
    }
    // Dropped while the character still lies where it died, since Revive at the end may take it to
    // a save point.
    death->DropBackpackContainer();
    if (PlayerDeathCounter* countdown = counter.Get()) countdown->StopEverywhere();
    death->SyncRevived();
    HideRespawnHandleUI();
    death->Revive();
}

void RespawnHandleUI::CashRespawn() {
    PlayerDeath* death = playerDeath.Get();
    PlayerStats* stats = PlayerStats::Instance();
    if (!death || !stats || !death->AwaitsRevive() || !stats->IsDead) return;
    // With a cost of 100, a balance of 99 is refused and one of exactly 100 passes and leaves 0. A
    // refusal opens the shop tab and stops the countdown on this client alone, so that it does not
    // run out while the player looks at the shop; ReactiveteCounter starts it again.
    if (stats->NEuro.Value() < static_cast<float>(reviveCost)) {
        GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.Insufficient"));
        if (engine::SceneObject* tab = buyNeuroTab.Get()) tab->SetActive(true);
        if (PlayerDeathCounter* countdown = counter.Get()) countdown->DisableCounter();
        return;
    }
    // Charged only after every check has passed, because nothing below gives the money back.
    stats->NEuro.SetValue(stats->NEuro.Value() - static_cast<float>(reviveCost));
    if (PlayerDeathCounter* countdown = counter.Get()) countdown->StopEverywhere();
    death->SyncRevived();
    death->Revive();
}

void RespawnHandleUI::AdvRespawn() {
    PlayerDeath* death = playerDeath.Get();
    if (!death || !death->AwaitsRevive()) return;
    if (AdsController* ads = AdsController::Instance()) ads->ShowRewarded();
    // The countdown runs on real time and could end during the advertisement, dropping the
    // inventory, so it stops here. The revive itself waits for the completion event that Listen
    // subscribed to.
    if (PlayerDeathCounter* countdown = counter.Get()) countdown->StopEverywhere();
}

void RespawnHandleUI::AdvRespawn2() { StartTask(ReviveAfterAd()); }

engine::Task<> RespawnHandleUI::ReviveAfterAd() {
    co_await engine::RealSeconds(kAdReviveDelay);
    PlayerDeath* death = playerDeath.Get();
    const PlayerStats* stats = PlayerStats::Instance();
    // Everything is looked up again after the wait: within that second the character may have gone
    // or another way back may have been taken, and then the advertisement revives nobody.
    if (!death || !stats || !stats->IsDead || !death->AwaitsRevive()) co_return;
    if (PlayerDeathCounter* countdown = counter.Get()) countdown->StopEverywhere();
    death->SyncRevived();
    death->Revive();
    // Analytics is optional; without the service the revive stands and goes unreported.
    if (auto* analytics = engine::Engine::Current().ProjectContext().TryResolve<engine::Analytics>())
        analytics->Events().LogEvent("Add_Revive");
}

void RespawnHandleUI::OpenPremShop() {
    if (engine::SceneObject* tab = buyNeuroTab.Get()) tab->SetActive(true);
}

void RespawnHandleUI::ReactiveteCounter() {
    PlayerDeathCounter* countdown = counter.Get();
    if (!countdown) return;
    // Switching the object on runs the counter's OnEnable, which takes a new start mark and the
    // default time, 30 seconds unless the scene sets another.
    countdown->Owner().SetActive(true);
    // The notice of the refused payment, which carries the button that called this, has been answered.
    if (engine::SceneObject* tab = buyNeuroTab.Get()) tab->SetActive(false);
}

}  // namespace greyfen
