/*
 * Mirrors a player's health from its owner's client to the copies on the others. On the owner's
 * copy, listeners on the health stat turn changes into remote calls; on arrival these are checked
 * for their sender and then move the slider, show or hide the bar and switch whether the player
 * can be treated. The same class plays both ends, and IsOwnersCopy tells them apart. Offline
 * nothing is sent and the slider is set directly.
 */
#include "player/coop/player_health_bar.h"

#include "core/helpers/rounding.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/coop/player_coop_interaction.h"
#include "player/death/player_death.h"
#include "player/spawn/player_factory.h"
#include "player/stats/base_stats.h"
#include "player/targets/interaction_observe.h"
#include "ui/switchboard/ui_global_controller.h"

#include <cmath>

namespace greyfen {

namespace {

bool InRoom() { return PlayerDeath::InRoom(); }

}  // namespace

void PlayerHealthBar::Describe(engine::Schema<PlayerHealthBar>& schema) {
    schema.Optional("slider", &PlayerHealthBar::slider);
    schema.Optional("character", &PlayerHealthBar::character);
    schema.Optional("background", &PlayerHealthBar::background);
    schema.Optional("fillArea", &PlayerHealthBar::fillArea);
    schema.Optional("coopInteraction", &PlayerHealthBar::coopInteraction);
    // The remote names lead to the FromOwner methods, not to the public ones of the same name, so
    // that a call's sender is checked before anything is applied.
    schema.Remote("SetMaxHealthRPC", &PlayerHealthBar::MaxFromOwner);
    schema.Remote("SetHealthRPC", &PlayerHealthBar::HealthFromOwner);
    schema.Remote("SyncInteraction", &PlayerHealthBar::InteractionFromOwner);
}

void PlayerHealthBar::OnCreate() {
    if (!pv) pv = Owner().GetComponentInParent<engine::NetworkView>();
    if (!character) character = Owner().GetComponentInParent<Character>();
    if (!coopInteraction) coopInteraction = Owner().GetComponentInParent<PlayerCoopInteraction>();
}

// Offline each copy counts as the owner's. In a room without a view the answer is false, and Start
// then sends nothing and adds no listeners.
bool PlayerHealthBar::IsOwnersCopy() const {
    if (!InRoom()) return true;
    const engine::NetworkView* view = pv.Get();
    return view && view->IsMine();
}

// With a maximum of 100, a health of 30 counts (3000 <= 3000) and 30.5 does not (3050 > 3000).
bool PlayerHealthBar::Treatable(float current, float maximum) {
    // Health that is gone always counts, whatever the maximum (radiation can bring it to 0 or below).
    if (current <= 0) return true;
    if (maximum <= 0) return true;
    // Multiplied out, so that exactly 30 percent counts whatever the rounding of a quotient.
    return current * 100.0f <= kTreatablePercent * maximum;
}

void PlayerHealthBar::ShowBar(bool shown) {
    if (engine::SceneObject* back = background.Get()) back->SetActive(shown);
    if (engine::SceneObject* fill = fillArea.Get()) fill->SetActive(shown);
}

void PlayerHealthBar::Start() {
    if (!IsOwnersCopy()) return;
    ShowBar(false);  // a player never sees its own bar; the others' copies show it from the start
    Character* body = character.Get();
    BaseStats* stats = body ? body->stats.Get() : nullptr;
    StatsSystem::Requirement* health = stats ? stats->Health() : nullptr;
    if (!health) return;
    // Gives the other copies their range and first value before any change is reported. Both go as
    // whole numbers, so 87.9 is sent as 87.
    if (engine::NetworkView* view = pv.Get())
        view->Call("SetMaxHealthRPC", engine::protocol::CallTarget::allBuffered,
                   TruncateToInt(health->maxValue().Value()), TruncateToInt(health->CurrentValue()));
    // Kept for OnDestroy, which must take the listeners off the same object; it stays empty when
    // Start returned early.
    health_ = health;
    health->OnCurrentValueChanged.Add(this, &PlayerHealthBar::SetHealth);
    health->OnMaxValueChanged.Add(this, &PlayerHealthBar::UpdateMaxHealthRPC);
}

// The health stat can outlive this bar, and a listener left on it would be called on a destroyed
// object.
void PlayerHealthBar::OnDestroy() {
    if (StatsSystem::Requirement* health = health_.Get()) {
        health->OnCurrentValueChanged.Remove(this, &PlayerHealthBar::SetHealth);
        health->OnMaxValueChanged.Remove(this, &PlayerHealthBar::UpdateMaxHealthRPC);
    }
}

// Reports the value on each change, but the treatable state only when it differs from the flag the
// interaction holds. That flag starts as not interactable, so a healthy player sends nothing. With
// a maximum of 100, a fall from 31 to 30 sends false, a further fall to 20 sends nothing once the
// flag has changed, and a rise back to 31 sends true.
void PlayerHealthBar::SetHealth(StatsSystem::Requirement& health) {
    const float current = health.CurrentValue();
    engine::NetworkView* view = pv.Get();
    if (InRoom() && view) {
        view->CallLatest("SetHealthRPC", current);  // many changes a tick: the latest counts
        const PlayerCoopInteraction* coop = coopInteraction.Get();
        const bool treatable = Treatable(current, health.maxValue().Value());
        // At once, not with the next network tick: a friend at hand may come to treat the wound.
        const auto tell = [&](bool nonInteractable) {
            view->CallWith("SyncInteraction", engine::protocol::CallTarget::allBuffered,
                           engine::NetArray{engine::ToNet(nonInteractable)}, true);
        };
        if (coop && coop->NotInterractable() && treatable)
            tell(false);
        else if (coop && !coop->NotInterractable() && !treatable)
            tell(true);
    } else if (engine::Slider* bar = slider.Get()) {
        bar->SetValue(current);
    }
    // Applies online and offline. The listeners stay on while the object is inactive, since only
    // OnDestroy removes them.
    if (current <= 0) Owner().SetActive(false);
}

// The current value travels with the maximum, because the receiver sets the slider's range and
// value together.
void PlayerHealthBar::UpdateMaxHealthRPC(StatsSystem::Requirement& req) {
    engine::NetworkView* view = pv.Get();
    if (!InRoom() || !view) return;
    view->Call("SetMaxHealthRPC", engine::protocol::CallTarget::all, TruncateToInt(req.maxValue().Value()),
               TruncateToInt(req.CurrentValue()));
}

// This and the next two methods drop a call that doesn't come from the character's owner, whose
// client is the one that knows the health.
void PlayerHealthBar::MaxFromOwner(int health, int currentValue, const engine::CallInfo& info) {
    if (engine::SentByOwner(info)) SetMaxHealthRPC(health, currentValue);
}

void PlayerHealthBar::HealthFromOwner(float health, const engine::CallInfo& info) {
    if (engine::SentByOwner(info)) SetHealthRPC(health);
}

void PlayerHealthBar::InteractionFromOwner(bool nonInteractble, const engine::CallInfo& info) {
    if (engine::SentByOwner(info)) SyncInteraction(nonInteractble);
}

// The range is set before the value, so that a value above the old maximum meets the new bounds. A
// negative maximum leaves the slider as it was.
void PlayerHealthBar::SetMaxHealthRPC(int health, int currentValue) {
    engine::Slider* bar = slider.Get();
    if (!bar || health < 0) return;
    bar->SetRange(0, static_cast<float>(health));
    bar->SetValue(static_cast<float>(currentValue));
}

void PlayerHealthBar::SetHealthRPC(float health) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(health);
    // On the others' copies the bar follows the health, hidden at 0 and shown again above it. On
    // the owner's copy this can hide the bar but never show it.
    if (!IsOwnersCopy() || health <= 0) ShowBar(health > 0);
}

void PlayerHealthBar::SyncInteraction(bool nonInteractble) {
    PlayerCoopInteraction* coop = coopInteraction.Get();
    if (!coop) return;
    // Set before the button is refreshed below: this patient may be the closest target, and its
    // new flag decides whether it is offered.
    coop->SetNotInterractable(nonInteractble);
    if (coop->TakesPart())
        if (engine::UiImage* icon = coop->HealthICon.Get()) icon->Owner().SetActive(!nonInteractble);
    // From here on it is about the player at this screen, not the patient. The button is refreshed
    // at once, so that it appears or goes away even if nobody moves.
    Character* local = PlayerFactory::LocalCharacter();
    InteractionObserve* observer = local ? local->interactionObserve.Get() : nullptr;
    UIGlobalController* ui = UIGlobalController::Instance();
    if (!ui) return;
    IInteractable* target = observer ? observer->GetClosestTarget() : nullptr;
    // A closest target that can't be used is passed on as none.
    if (target && target->NotInterractable()) target = nullptr;
    ui->UpdateInteractionButton(target);
}

}  // namespace greyfen
