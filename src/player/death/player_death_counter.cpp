/*
 * Counts a dead player's respawn time down from a start mark taken whenever the object is enabled,
 * so switching the object on starts a countdown and switching it off cancels it. Each frame works
 * out the seconds left from the clock; once they fall below zero the text is cleared, the owner's
 * client (or the client outside a room) goes through the revive, and the object hides itself. An
 * early stop in a room travels as a remote call on the character's view, and a received one is
 * obeyed only when the owner sent it.
 */
#include "player/death/player_death_counter.h"

#include "core/helpers/rounding.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/death/player_death.h"

#include <string>

namespace greyfen {

namespace {

bool InRoom() { return PlayerDeath::InRoom(); }

// The clock itself, not the frame time: a pause or a long frame counts in full.
double RealNow() { return engine::Engine::Current().GetClock().Now(); }

}  // namespace

void PlayerDeathCounter::Describe(engine::Schema<PlayerDeathCounter>& schema) {
    schema.Optional("defaultTimeToRespawn", &PlayerDeathCounter::defaultTimeToRespawn);
    schema.Optional("text", &PlayerDeathCounter::text);
    schema.Optional("playerDeath", &PlayerDeathCounter::playerDeath);
    schema.Remote("DisableCounter", &PlayerDeathCounter::DisableFromOwner);
}

void PlayerDeathCounter::OnCreate() {
    if (!text) text = Owner().GetComponentInChildren<engine::UiText>(true);
    if (!playerDeath) playerDeath = Owner().GetComponentInParent<PlayerDeath>();
}

engine::NetworkView* PlayerDeathCounter::View() const {
    if (pv) return pv.Get();
    return Owner().GetComponentInParent<engine::NetworkView>();
}

void PlayerDeathCounter::OnEnable() {
    pv = View();
    startTime = RealNow();
    timeToRespawn = defaultTimeToRespawn;
    RemainedTime = RoundToEvenInt(timeToRespawn);
    if (engine::UiText* shown = text.Get()) shown->SetText(std::to_string(RemainedTime));
}

void PlayerDeathCounter::Update() {
    const double left = timeToRespawn - (RealNow() - startTime);
    // Rounding to the nearest whole second keeps 0 on screen for a last half second: -0.4 still
    // rounds to 0, while -0.6 gives -1 and ends the countdown.
    RemainedTime = RoundToEvenInt(left);
    if (RemainedTime >= 0) {
        if (engine::UiText* shown = text.Get()) shown->SetText(std::to_string(RemainedTime));
        return;
    }
    if (engine::UiText* shown = text.Get()) shown->SetText({});
    const engine::NetworkView* view = View();
    if (!InRoom() || (view && view->IsMine())) Revive();
    Owner().SetActive(false);
}

void PlayerDeathCounter::Revive() {
    PlayerDeath* death = playerDeath.Get();
    // One revive per death: a countdown that runs on after another way back was taken drops nothing.
    if (!death || !death->AwaitsRevive()) return;
    death->SyncRevived();
    // The drop has to come before Revive, which may move the character away; the pile belongs
    // where the player died.
    death->DropBackpackContainer();
    death->Revive();
}

void PlayerDeathCounter::StopEverywhere() {
    engine::NetworkView* view = View();
    if (InRoom() && view)
        view->Call("DisableCounter", engine::protocol::CallTarget::all);
    else
        DisableCounter();
}

void PlayerDeathCounter::DisableFromOwner(const engine::CallInfo& info) {
    if (engine::SentByOwner(info)) DisableCounter();
}

void PlayerDeathCounter::DisableCounter() { Owner().SetActive(false); }

}  // namespace greyfen
