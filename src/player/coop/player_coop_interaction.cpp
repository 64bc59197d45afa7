/*
 * Runs a timed treatment of another player's character by the local player. Use picks a heal item
 * and starts Heal or Revive, depending on what the patient's animator says; both go through
 * BeginTreatment, wait, take the item from the bag and then send a remote call through the
 * patient's network view. MovementCheckRoutine runs beside them and can end the treatment early,
 * in which case the item isn't spent. The flag treating_ blocks a second treatment until
 * EndTreatment clears it.
 */
#include "player/coop/player_coop_interaction.h"

#include "core/events/global_events.h"
#include "core/helpers/rounding.h"
#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_image.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/usable_item.h"
#include "model/stats/limited_stat.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/death/player_death.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <stdexcept>

namespace greyfen {

namespace {

bool InRoom() { return PlayerDeath::InRoom(); }

bool InBar() {
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    return manager && manager->CurrentLocation && manager->CurrentLocation->namekey == "BarScene";
}

// The inventory of the player who treats, not the patient's; null while there is no local
// character.
InventorySystemController* LocalController() {
    Character* local = PlayerFactory::LocalCharacter();
    return local ? local->InventorySystemController.Get() : nullptr;
}

}  // namespace

void PlayerCoopInteraction::Describe(engine::Schema<PlayerCoopInteraction>& schema) {
    schema.Optional("interactionType", &PlayerCoopInteraction::interactionType);
    schema.Optional("HealthICon", &PlayerCoopInteraction::HealthICon);
    schema.Optional("NotInterractable", &PlayerCoopInteraction::notInterractable);
    schema.Optional("interactIcon", &PlayerCoopInteraction::interactIcon);
    schema.Optional("pv", &PlayerCoopInteraction::pv);
}

void PlayerCoopInteraction::Start() {
    if (!character) character = Owner().GetComponent<Character>();
    if (!playerDeath) playerDeath = Owner().GetComponentInChildren<PlayerDeath>(true);
    if (!pv) pv = Owner().GetComponentInParent<engine::NetworkView>();
}

bool PlayerCoopInteraction::TakesPart() const {
    if (InBar()) return false;
    // Offline every object is one's own: there is nobody else to treat.
    if (!InRoom()) return false;
    // In a room, a copy without a view takes no part either.
    const engine::NetworkView* view = pv.Get();
    return view && !view->IsMine();
}

void PlayerCoopInteraction::SecondAction() { throw std::logic_error("a co-op treatment has no second action"); }

// The last effect on the health maximum decides; several are not added up. Such an effect without
// a modifier counts as 0 and so gives 0, not kDefaultHeal.
int PlayerCoopInteraction::HealOf(const UsableItem& item, float medicine) {
    int heal = kDefaultHeal;
    for (const UsableItemEffect& effect : item.Effects) {
        if (effect.modifier.statType != StatType::MaxHealth) continue;
        const double v = effect.modifier.modifier ? effect.modifier.modifier->BaseValue : 0.0;
        // The medicine bonus is a percentage of the base value, rounded down: a base of 25 with
        // medicine 10 gives floor(2.5) + 25 = 27.
        heal = TruncateToInt(std::floor(v / 100.0 * medicine) + std::trunc(v));
    }
    return heal;
}

// The sender is ignored: item and animation come from the local character.
void PlayerCoopInteraction::Use(Character*) {
    if (!TakesPart() || treating_) return;
    InventorySystemController* isc = LocalController();
    const std::shared_ptr<UsableItem> item = isc ? isc->GetHealItem() : nullptr;
    if (!item) {
        GameLog::RegNewLog("<color=red> " + L::Localize("DescWords.NoHealingItems"));
        return;
    }
    const Character* patient = character.Get();
    const engine::Animator* body = patient ? patient->animator.Get() : nullptr;
    // A patient without a character or an animator counts as alive and is healed, not revived.
    const bool dead = body && body->GetBool("IsDead");
    if (!dead) {
        StartRoutine(Heal(item));
    } else if (item->IsFirstAidKit) {
        StartRoutine(Revive(item));
    } else {
        GameLog::RegNewLog("<color=red> " + L::Localize("DescWords.FirstAidKitRequired"));
    }
}

// Refuses before anything has changed, so on false the caller can simply return with nothing to
// undo.
bool PlayerCoopInteraction::BeginTreatment(const std::shared_ptr<UsableItem>& healItem) {
    Character* local = PlayerFactory::LocalCharacter();
    ::greyfen::PlayerAnimation* animation = local ? local->PlayerAnimation.Get() : nullptr;
    if (!animation || animation->IsUninterrubtableAnimationPlaying) return false;
    treating_ = true;
    StartRoutine(MovementCheckRoutine());
    animation->SetIsConsumingToTrue(healItem);
    GlobalEvents::SendOnCantShoot(static_cast<int>(kTreatmentSeconds), true);
    return true;
}

// Also false without a local inventory. The treatments send their call only on true, so an effect
// is always paid for with an item.
bool PlayerCoopInteraction::Consume(const UsableItem& healItem) {
    InventorySystemController* isc = LocalController();
    CharacterInventory* inventory = isc ? isc->characterInventory.Get() : nullptr;
    return inventory && inventory->RemoveItem(healItem);
}

// Serves both ends of a treatment: a finished one stops the movement watch, and the watch stops an
// unfinished one. The routine that calls this is among those stopped, so it has to be the caller's
// last step.
void PlayerCoopInteraction::EndTreatment() {
    treating_ = false;
    StopAllRoutines();
}

// The item is taken by value: the routine keeps its own share, so the item stays alive through the
// wait even if the inventory lets go of it.
engine::Routine PlayerCoopInteraction::Heal(std::shared_ptr<UsableItem> healItem) {
    if (!BeginTreatment(healItem)) co_return;
    co_await engine::Seconds(kTreatmentSeconds);
    // An item dropped or stashed during the treatment heals nobody.
    if (Consume(*healItem)) {
        const PlayerStats* stats = PlayerStats::Instance();
        const float medicine = stats && stats->medicine ? stats->medicine->Value() : 0.0f;
        if (engine::NetworkView* view = pv.Get())
            view->Call("CoopHealRPC", engine::protocol::CallTarget::all, HealOf(*healItem, medicine));
    }
    EndTreatment();
}

engine::Routine PlayerCoopInteraction::Revive(std::shared_ptr<UsableItem> healItem) {
    if (!BeginTreatment(healItem)) co_return;
    co_await engine::Seconds(kTreatmentSeconds);
    if (Consume(*healItem)) {
        // The call goes through the view of the patient's PlayerDeath, where it is registered;
        // there only the owner's copy acts on it.
        PlayerDeath* death = playerDeath.Get();
        engine::NetworkView* view = death ? death->View() : nullptr;
        if (view) view->Call("ReviveRPCByAnotherPlayer", engine::protocol::CallTarget::all);
    }
    EndTreatment();
}

// Looks once a frame at two things: the treating player's move input, and how far the patient is
// from where it stood at the start. A patient shifted by exactly 2 units is still treated, one
// shifted by 2.1 is not.
engine::Routine PlayerCoopInteraction::MovementCheckRoutine() {
    const glm::vec2 start = GetPosition();
    while (true) {
        const Character* local = PlayerFactory::LocalCharacter();
        const bool walking = local && glm::length(local->moveVector) >= 0.00001f;
        if (walking || glm::distance(GetPosition(), start) > kMaxPatientShift) {
            if (local)
                if (::greyfen::PlayerAnimation* animation = local->PlayerAnimation.Get())
                    animation->SetIsConsumingToFalse();
            // Stops the waiting treatment before it reaches Consume, so the item stays in the bag.
            EndTreatment();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace greyfen
