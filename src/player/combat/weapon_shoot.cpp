/*
 * Runs firing and reloading for the weapon held by an ActiveTool. Use checks who may shoot and
 * starts ShootRoutine, a coroutine that fires a shot per pass, waits out the fire rate and ends
 * through StopShooting. An empty magazine leads from that loop into Reload, which moves rounds at
 * once and then locks firing for a while in a separate task. The flags canShoot, isSwapping and
 * IsShooting tie these together: the first two bar a new start, the last keeps the loop going.
 * Damage goes through a network call in a room and straight to the target outside one.
 */
#include "player/combat/weapon_shoot.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "core/log/game_log.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"
#include "inventory/item_slot.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "npc/npc.h"
#include "player/aim/human_aim.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "player/combat/camera_shake.h"
#include "player/combat/dummy.h"
#include "player/combat/tool_interaction_button.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/stun/human_stunned_component.h"
#include "player/targets/enemy_observe.h"
#include "ui/switchboard/ui_global_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace greyfen {
namespace {

/// The most that a push after a kill moves the body, as a multiple of the direction.
constexpr float kKillPush = 2;
constexpr float kShakeSeconds = 0.1f;
constexpr float kSpeechSeconds = 2;
// Length of the progress bar alone; the lock on firing is timed by kReloadMilliseconds, a separate
// constant.
constexpr int kReloadProgressSeconds = 2;
/// Durability points over the weapon's percentage that a jam draw must pass.
constexpr int kJamMargin = 30;

// Falls back to the shared instance when there is no character or it has no stats yet, so null
// comes back only if that is missing too.
PlayerStats* StatsOf(const Character* character) {
    if (character)
        if (PlayerStats* stats = character->Stats()) return stats;
    return PlayerStats::Instance();
}

}  // namespace

void WeaponShoot::Describe(engine::Schema<WeaponShoot>& schema) {
    schema.Optional("activeTool", &WeaponShoot::activeTool);
    schema.Optional("playerAnimation", &WeaponShoot::playerAnimation);
    schema.Optional("humanAim", &WeaponShoot::humanAim);
    schema.Optional("accuracyHandler", &WeaponShoot::accuracyHandler);
}

// --- Life cycle -------------------------------------------------------------------------------------------------

void WeaponShoot::Start() {
    if (!activeTool) activeTool = Owner().GetComponent<ActiveTool>();
    ActiveTool* tool = activeTool.Get();
    // The owner must be settled first, because the animation and the aim below are taken from it.
    if (!owner && tool) owner = tool->character;
    if (Character* own = owner.Get()) {
        if (!playerAnimation) playerAnimation = own->PlayerAnimation;
        if (!humanAim) humanAim = own->humanAIM;
    }
    if (!accuracyHandler)
        accuracyHandler =
            tool && tool->AccuracyHandler ? tool->AccuracyHandler.Get() : Owner().GetComponent<AccuracyHandler>();
    if (UIGlobalController* controller = UIGlobalController::Instance())
        toolInteractionButton = controller->toolInteractionButton;
}

// The swap events are not joined here but on the first Use, through ListenToSwaps.
void WeaponShoot::OnEnable() {
    if (!activeTool) activeTool = Owner().GetComponent<ActiveTool>();
    if (const ActiveTool* tool = activeTool.Get()) weapon = tool->tool;
    GlobalEvents::OnFireButtonUp.Add(this, &WeaponShoot::OnButtonUp);
    GlobalEvents::OnToolInteractionButtonDown.Add(this, &WeaponShoot::Reload);
}

void WeaponShoot::OnDisable() {
    GlobalEvents::OnFireButtonUp.Remove(this, &WeaponShoot::OnButtonUp);
    GlobalEvents::OnToolInteractionButtonDown.Remove(this, &WeaponShoot::Reload);
    // The flag tells whether Use ever subscribed; clearing it lets the next Use after enabling
    // subscribe again.
    if (listensToSwaps) {
        GlobalEvents::OnCantShoot.Remove(this, &WeaponShoot::SetIsSwappingToTrue);
        GlobalEvents::OnCanShoot.Remove(this, &WeaponShoot::SetIsSwappingToFalse);
        listensToSwaps = false;
    }
}

// Called on each Use, so the flag keeps the handlers from being added twice.
void WeaponShoot::ListenToSwaps() {
    if (listensToSwaps) return;
    GlobalEvents::OnCantShoot.Add(this, &WeaponShoot::SetIsSwappingToTrue);
    GlobalEvents::OnCanShoot.Add(this, &WeaponShoot::SetIsSwappingToFalse);
    listensToSwaps = true;
}

void WeaponShoot::SetIsSwappingToTrue(int, bool) { isSwapping = true; }

// --- Who may shoot ----------------------------------------------------------------------------------------------

bool WeaponShoot::Online() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

// Asks the character, then the tool; with neither, the weapon counts as the local player's only
// outside a room.
bool WeaponShoot::OwnerIsMine() const {
    if (const Character* own = owner.Get()) return own->IsMine();
    if (const ActiveTool* tool = activeTool.Get()) return tool->IsMine();
    return !Online();
}

bool WeaponShoot::Incapacitated() const {
    const Character* own = owner.Get();
    // The owner is filled in by Start, so the tool's character stands in before that. With no
    // character at all nothing blocks the shooter.
    if (!own)
        if (const ActiveTool* tool = activeTool.Get()) own = tool->character.Get();
    if (!own) return false;
    if (const auto* stun = own->Owner().GetComponentInChildren<HumanStunnedComponent>(true); stun && stun->IsStunned())
        return true;
    const PlayerStats* stats = StatsOf(own);
    return stats && stats->IsDead;
}

void WeaponShoot::ResetShooting() {
    // The reload's wait is not the loop's: it runs on and gives the gun back when it ends.
    canShoot = !Incapacitated();
    isSwapping = false;
    IsShooting = false;
    // Stops the loop at whatever wait it is in, so a melee strike still in its delay does not
    // land.
    if (currentShootRoutine) StopRoutine(currentShootRoutine);
    currentShootRoutine = {};
}

// --- Firing -----------------------------------------------------------------------------------------------------

void WeaponShoot::Use() {
    if (Online() && !OwnerIsMine()) return;
    if (!activeTool) activeTool = Owner().GetComponent<ActiveTool>();
    // Read anew on each press, so the loop starts with the weapon now in hand.
    if (const ActiveTool* tool = activeTool.Get()) weapon = tool->tool;
    ListenToSwaps();
    // Raised before the checks below, so listeners hear of the press even when no shot follows.
    OnUse.Raise();
    if (!canShoot || isSwapping || IsFiring() || !weapon || Incapacitated()) return;
    currentShootRoutine = StartRoutine(ShootRoutine());
}

// ShootRoutine calls this as its own last step, so the handle is merely forgotten, not stopped.
void WeaponShoot::StopShooting() {
    currentShootRoutine = {};
    if (auto* animation = playerAnimation.Get()) animation->SetShoot(false, 1);
}

void WeaponShoot::PlayAtOwner(const std::string& sound) const {
    if (Online())
        SoundManager::PlaySoundWithLocation(sound, glm::vec3(Owner().Position(), 0));
    else
        SoundManager::PlaySound(sound);
}

void WeaponShoot::Say(const char* key) const { GlobalEvents::SendOnSay(L::Localize(key), kSpeechSeconds); }

// The same formula as the range circle in WeaponRangeVisual: a range of 10 and a default radius of
// 3 give 18. Returns 0 when the weapon, its range stat or the observer is missing, which the
// shotgun case treats as no reach.
float WeaponShoot::WeaponReach() const {
    const ActiveTool* tool = activeTool.Get();
    const Weapon* held = tool ? tool->tool.get() : nullptr;
    const EnemyObserve* observer = tool ? tool->EnemyObserver() : nullptr;
    if (!held || !held->RangeStat || !observer) return 0;
    return held->RangeStat->Value() * 1.8f * observer->DefaultRadius() / 3.0f;
}

// Each pass goes through the checks that can end the loop, then the costs, the hit roll and the
// wait. Breaking out leads to StopShooting, so the animation is reset on those exits.
engine::Routine WeaponShoot::ShootRoutine() {
    // The shared pointer keeps this weapon alive and the same across the waits, even if the hands
    // change in between.
    const std::shared_ptr<Weapon> W = weapon;
    const engine::Ref<ActiveTool> shooter = activeTool;
    const bool melee = W->WeaponType == WeaponType::Melee;
    IsShooting = true;
    if (auto* animation = playerAnimation.Get()) {
        animation->SetRecoilForce(W->ShotForce);
        animation->SetShoot(true, W->FireRate);
    }
    while (true) {
        // Tested once per pass, so clearing IsShooting ends the loop after the current shot's
        // wait, not in the middle of it.
        if (!IsShooting || Incapacitated()) break;
        PlayerStats* stats = StatsOf(owner.Get());
        if (!stats || !stats->stamina) break;
        if (stats->stamina->CurrentValue() <= 0) {
            GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.TiredToShoot"));
            break;
        }
        if (W->Ammo.x <= 0 && !melee) {
            // Reload refuses to run while the animator's flag is true, so it has to be cleared
            // before the call below.
            if (auto* animation = playerAnimation.Get())
                if (engine::Animator* animator = animation->GetAnimator()) animator->SetBool("IsShooting", false);
            Reload();
            break;
        }
        if (W->Durability <= 0) {
            SoundManager::PlaySound("BoltSound");
            break;
        }
        ActiveTool* tool = shooter.Get();
        EnemyObserve* observer = tool ? tool->EnemyObserver() : nullptr;
        ITarget* target = observer ? observer->CurrentTarget() : nullptr;
        // Comes before any cost: without a target no round, stamina or durability is spent.
        if (!target) {
            IsShooting = false;
            break;
        }
        // The round is gone before the jam draw, so a jam costs one too. Melee also counts down
        // here, and the empty check above exempts it.
        W->Ammo.x -= 1;
        if (auto* button = toolInteractionButton.Get()) button->UpdateTotalAmmoText(tool);
        const int draw = Dice::Rnd(0, 100);
        const int percent = TruncateToInt(W->DurabilityPercent() * 100);
        // At 40 percent durability a draw of 71 jams and 70 does not. From 70 percent up the
        // threshold is 100 or more.
        if (draw > percent + kJamMargin && !melee) {
            SoundManager::PlaySound("BoltSound");
            Say("DescWords.WeaponJammed");
            break;
        }
        if (Online())
            SoundManager::PlaySoundWithLocation(W->ShootSound, glm::vec3(Owner().Position(), 0));
        else
            SoundManager::PlaySound(W->ShootSound);
        if (CameraShake* shake = CameraShake::Instance())
            shake->ShakeCamera(static_cast<float>(W->ShotForce / 10), kShakeSeconds);
        // Stamina and durability are paid for hits and misses alike, and the damage below is
        // worked out after this wear.
        stats->stamina->ChangeCurrentValue(-kStaminaPerShot);
        W->DurabilityControl(-1);

        const glm::vec2 targetPosition = target->GetPosition();
        // Held as references because a melee delay may pass before the hit lands; the creature is
        // looked up again after it.
        engine::Ref<NPC> npc = target->TargetObject().GetComponent<NPC>();
        engine::Ref<Dummy> dummy = target->TargetObject().GetComponent<Dummy>();
        AccuracyHandler* accuracy = accuracyHandler.Get();
        if (npc || dummy) {
            const float distance = glm::distance(tool->Owner().Position(), targetPosition);
            const float damage = CalculateActualDamage(*W, distance);
            // Distance changes the accuracy before the roll is compared with it, while the shot's
            // own effect is applied after the roll and so counts from the next shot.
            if (accuracy) accuracy->AffectAccuracyByDistance(distance);
            const int roll = Dice::Rnd(0, 101);
            // An accuracy of 65 hits on a roll of 65 and misses on 66. Without an accuracy handler
            // nothing hits.
            const bool hit = accuracy && accuracy->CurrentAccuracy >= static_cast<float>(roll);
            if (hit && npc && melee && W->DamageDelay > 0) co_await engine::Seconds(W->DamageDelay);
            // The strike lands after its delay: a creature that is gone by then takes nothing.
            if (hit && npc) {
                NPC* struck = npc.Get();
                // In a room the damage is sent to all clients with the shooter's owner number, or
                // 0 without a view. The push after a kill belongs to the offline branch.
                if (struck && Online()) {
                    const Character* own = owner.Get();
                    const engine::NetworkView* ownView = own ? own->View() : nullptr;
                    if (engine::NetworkView* view = struck->View())
                        view->Call("NPCGetDamageRPC", engine::protocol::CallTarget::all, damage,
                                   ownView ? ownView->OwnerNumber() : 0);
                } else if (struck) {
                    struck->NPCGetDamage(damage, static_cast<int>(W->WeaponType), PlayerFactory::LocalCharacter());
                    const BaseStats* block = struck->stats.Get();
                    // Health is read after the damage call above, so this sees whether this very
                    // hit brought it to zero.
                    if (block && block->Health() && block->Health()->CurrentValue() <= 0) {
                        const glm::vec2 from = Owner().Position();
                        const glm::vec2 delta = struck->GetPosition() - from;
                        const float length = glm::length(delta);
                        // A shooter standing on the target would divide by zero, so the direction
                        // becomes zero and nothing is pushed. Otherwise a delta of (3, 4) has
                        // length 5 and gives (0.6, 0.8), a push of (1.2, 1.6).
                        const glm::vec2 direction = length > 1e-5f ? delta / length : glm::vec2(0, 0);
                        struck->PushBack(kKillPush * direction);
                    }
                }
            } else if (hit && dummy && !Online()) {
                dummy->NPCGetDamage(damage);
            }
            if (AccuracyHandler* after = accuracyHandler.Get()) after->AffectAccuracyByShot();
        }

        if (melee) {
            // Melee strikes once per start: the next pass sees the cleared flag and ends. The
            // waits below keep the routine running until the delay between strikes is over.
            IsShooting = false;
            co_await engine::Seconds(0.1);
            if (auto* animation = playerAnimation.Get()) animation->SetShoot(false, 1);
            co_await engine::Seconds(W->delayBetweenShots);
        } else {
            // FireRate is in shots per minute: 600 waits 0.1 seconds. The floor of 1 avoids a
            // division by zero, so a rate of 0 waits a full minute.
            co_await engine::Seconds(60.0 / std::max(W->FireRate, 1));
        }
    }
    StopShooting();
}

float WeaponShoot::CalculateActualDamage(const Weapon& weapon, float distanceToTarget) const {
    const float damage = weapon.damage;
    switch (weapon.WeaponType) {
        case WeaponType::Shotgun: {
            const float reach = WeaponReach();
            float share = reach > 0 ? std::clamp(1.0f - distanceToTarget / reach, 0.0f, 1.0f) : 0.0f;
            // Nearer than half the reach counts as point blank. With damage 30 and reach 18, a
            // distance of 6 gives 15 + 30 = 45, a distance of 12 gives 15 + 10 = 25, and 18 or
            // more leaves 15.
            if (share > 0.5f) share = 1;
            return 0.5f * damage + damage * share;
        }
        case WeaponType::Melee: {
            // This is the durability left, not the wear: 0.4 deals half damage, and exactly 0.5
            // already falls in the three-quarter step.
            const float wear = weapon.DurabilityPercent();
            if (wear < 0.25f) return 0.25f * damage;
            if (wear < 0.5f) return 0.5f * damage;
            if (wear < 0.75f) return 0.75f * damage;
            return damage;
        }
        default:
            return damage;
    }
}

// --- Reload -----------------------------------------------------------------------------------------------------

std::vector<ItemSlot*> WeaponShoot::GetSlotsWithAmmoInInventory() const {
    // Asks the tool for what is in hand now, not the weapon remembered at the last Use.
    const ActiveTool* tool = activeTool.Get();
    Weapon* held = tool ? tool->tool.get() : nullptr;
    return held ? held->GetSlotsWithAmmoInInventory() : std::vector<ItemSlot*>{};
}

float WeaponShoot::GetTotalAmount() const {
    const ActiveTool* tool = activeTool.Get();
    Weapon* held = tool ? tool->tool.get() : nullptr;
    return held ? held->GetTotalAmount() : 0.0f;
}

void WeaponShoot::Reload() {
    // The rounds come from the local bag: another player's copy never loads them.
    if (Online() && !OwnerIsMine()) return;
    if (!activeTool) activeTool = Owner().GetComponent<ActiveTool>();
    if (auto* animation = playerAnimation.Get())
        if (const engine::Animator* animator = animation->GetAnimator(); animator && animator->GetBool("IsShooting"))
            return;
    const ActiveTool* tool = activeTool.Get();
    const std::shared_ptr<Weapon> held = tool ? tool->tool : nullptr;
    // A full magazine ends here, before any sound, message or lock.
    if (!held || held->Ammo.x >= held->Ammo.y) return;
    const std::vector<ItemSlot*> slots = GetSlotsWithAmmoInInventory();
    if (slots.empty()) {
        Say("DescWords.NoAmmo");
        return;
    }
    // Slots are emptied in the order given until the magazine is full. From 5 of 30 with slots of
    // 10 and 40, the first gives 10, the second 15 and keeps 25. The rounds are loaded before the
    // wait starts, so the wait only delays firing.
    for (ItemSlot* slot : slots) {
        while (held->Ammo.x < held->Ammo.y && slot->Amount() > 0) {
            slot->SetAmount(slot->Amount() - 1);
            held->Ammo.x += 1;
        }
        if (held->Ammo.x >= held->Ammo.y) break;
    }
    PlayAtOwner("reloadGP");
    Say("DescWords.Reloading");
    if (auto* animation = playerAnimation.Get()) animation->SetReload(held.get());
    reloadRoutine = StartTask(ReloadRoutine());
}

// Holds both canShoot and the aim for the wait. The aim is fetched again afterwards because it may
// have gone in the meantime.
engine::Task<> WeaponShoot::ReloadRoutine() {
    GlobalEvents::SendStartProgressBar(kReloadProgressSeconds);
    canShoot = false;
    if (auto* aim = humanAim.Get()) aim->IsAimEnabled = false;
    co_await engine::Milliseconds(kReloadMilliseconds);
    if (auto* aim = humanAim.Get()) aim->IsAimEnabled = true;
    // A stun or death that came meanwhile keeps its own lock.
    canShoot = !Incapacitated();
}

}  // namespace greyfen
