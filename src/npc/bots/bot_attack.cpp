/*
 * Runs the attacks of armed bots from decision to damage. AttackRoutine hands the target to
 * Decide, which rolls once for the special attack; offline the handling starts at once, online the
 * master sends target and roll to every client through HandleAttackRPC. Each client then runs
 * Burst or the subclass's Special for itself, but a burst's damage online comes only from the
 * master, through BotAttackRpc. Burst and the grenade attack hold the target as a Ref and look at
 * it again after a wait, because it can be destroyed meanwhile.
 */
#include "npc/bots/bot_attack.h"

#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/physics/collision_matrix.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/items/item_enums.h"
#include "model/items/weapon.h"
#include "npc/attacks/grenade.h"
#include "npc/attacks/lightning.h"
#include "npc/bots/bot_weapon_controller.h"
#include "npc/bots/npc_bot.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"

#include <cmath>
#include <exception>

namespace greyfen {
namespace {

/// The bots' hit test sees the ground, the units and the characters.
constexpr engine::LayerMask kShotMask = 73;

}  // namespace

// --- What both attacks share ----------------------------------------------------------------------------------

void ShootingAttack::Describe(engine::Schema<ShootingAttack>& schema) {
    schema.Inherit<NPCAttack>();
    schema.Optional("bot", &ShootingAttack::bot);
    schema.Optional("WeaponController", &ShootingAttack::WeaponController);
    schema.Remote("HandleAttackRPC", &ShootingAttack::HandleAttackRPC);
    schema.Remote("SyncShootAnim", &ShootingAttack::SyncShootAnim);
    schema.Remote("BotAttackRpc", &ShootingAttack::BotAttackRpc);
}

void ShootingAttack::Start() {
    NPCAttack::Start();
    // The bot has to be found first, since the weapon controller is taken from it when none was
    // set.
    if (!bot) bot = Owner().GetComponent<NPCBot>();
    if (!WeaponController && bot) WeaponController = bot->weaponController;
    view = Owner().GetComponent<engine::NetworkView>();
}

const Weapon* ShootingAttack::HeldWeapon() const {
    if (const BotWeaponController* hands = WeaponController.Get())
        if (const Weapon* held = hands->HeldWeapon()) return held;
    const NPCBot* shooter = bot.Get();
    return shooter ? shooter->CurrentWeapon.get() : nullptr;
}

void ShootingAttack::PlayHere(const std::string& name) {
    if (Online())
        SoundManager::PlaySoundNotSync(name);
    else
        SoundManager::PlaySound(name);
}

void ShootingAttack::Decide(Entity* entity) {
    // The roll is made before the call and travels with it, so all clients play the same kind of
    // attack.
    const bool special = RollSpecial();
    if (!Online()) {
        StartHandling(entity, special);
        return;
    }
    // Only the master attacks; a target that no view names cannot be told to the others.
    const engine::NetworkView* target = entity ? entity->View() : nullptr;
    if (!IsMasterHere() || !view || !target) {
        ClearAttack();
        return;
    }
    view->Call("HandleAttackRPC", engine::protocol::CallTarget::all, target->ViewId(), special);
}

// The view id stands for the target across clients, whose pointers differ. A view that is unknown
// here, or whose object carries no Entity, ends the attack by clearing the marker.
void ShootingAttack::HandleAttackRPC(std::int64_t viewId, bool isSpecialAttack, const engine::CallInfo& info) {
    if (!FromOwnerOrMaster(Owner(), view.Get(), info, "HandleAttackRPC")) return;
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* target = rooms ? rooms->FindView(viewId) : nullptr;
    auto* entity = target ? target->Owner().GetComponent<Entity>() : nullptr;
    if (!entity) {
        ClearAttack();
        return;
    }
    StartHandling(entity, isSpecialAttack);
}

void ShootingAttack::StartHandling(Entity* entity, bool special) {
    // A burst still running fires its last shots beside the new attack: the attack state alone paces them.
    StartRoutine(special ? Special(entity) : Burst(entity));
}

// hadTarget tells a target lost during a wait from one that was never there: without it, an attack
// begun with a null entity would end at the first check. A target that still exists but is being
// destroyed counts as gone, whether the component or its object is going.
bool ShootingAttack::MustEnd(const engine::Ref<Entity>& entity, bool hadTarget) const {
    return UnitDead() || (hadTarget && (!entity || entity->Destroying() || entity->Owner().Destroying()));
}

void ShootingAttack::Abort() {
    ClearAttack();
    SetShoot(false, 1);
}

void ShootingAttack::SetShoot(bool isShooting, int fireRate) {
    engine::Animator* animator = Animator.Get();
    if (animator) animator->SetInt("RandomIndex", Dice::Rnd(0, 2));
    if (!Online()) {
        if (animator) {
            animator->SetFloat("FireRate", static_cast<float>(fireRate) / 750.0f);
            animator->SetBool("IsShooting", isShooting);
        }
        return;
    }
    if (!IsMasterHere() || !view) return;
    // Overlapping bursts ask for the shooting that every copy already shows (each took the same calls as
    // this one): only a change goes out.
    const float rate = static_cast<float>(fireRate) / 750.0f;
    // The stored rate can equal this one exactly because SyncShootAnim computes it by the same
    // division: 600 gives 0.8 in both. With the divisor changed in one place only, overlapping
    // bursts would send the call again. An animator without these parameters cannot answer, so the
    // call is sent.
    if (animator && animator->HasParameter("IsShooting") && animator->HasParameter("FireRate") &&
        animator->GetBool("IsShooting") == isShooting && animator->GetFloat("FireRate") == rate)
        return;
    view->Call("SyncShootAnim", engine::protocol::CallTarget::all, isShooting, fireRate);
}

void ShootingAttack::SyncShootAnim(bool isShooting, int fireRate, const engine::CallInfo& info) {
    if (!FromOwnerOrMaster(Owner(), view.Get(), info, "SyncShootAnim")) return;
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetFloat("FireRate", static_cast<float>(fireRate) / 750.0f);
        animator->SetBool("IsShooting", isShooting);
    }
}

engine::Routine ShootingAttack::Burst(engine::Ref<Entity> entity) {
    const bool hadTarget = entity.Get() != nullptr;
    const NPCBot* shooter = bot.Get();
    // What the burst needs of the weapon is copied before the first wait, because
    // NPCBot::TakeUpWeapon can replace CurrentWeapon during one. Without a weapon the fire rate is
    // 0.
    const Weapon* weapon = shooter ? shooter->CurrentWeapon.get() : nullptr;
    const int fireRate = weapon ? weapon->FireRate : 0;
    const bool melee = weapon && weapon->WeaponType == WeaponType::Melee;
    const std::string shootSound = weapon ? weapon->ShootSound : std::string();
    SetShoot(true, fireRate);
    const int shots = Stats ? Stats->ShotsInAttack : 1;
    for (int shot = 0; shot < shots; ++shot) {
        // Read anew for each shot, so a change of day or night counts within a burst. Melee uses
        // 90 whatever CurrentAccuracy is, and hits on rolls below 90.
        const float accuracy = melee ? 90.0f : (shooter ? shooter->CurrentAccuracy : 0.0f);
        if (accuracy > static_cast<float>(Dice::Rnd(0, 100))) {
            // Every client rolls, but online only the master's success has an effect: it alone
            // goes on to ask for a hit test.
            if (!Online()) {
                if (Entity* target = entity.Get(); target && Hit(*target, Stats ? Stats->Damage : 0, false))
                    SoundManager::PlaySound(AttackSound);
            } else if (IsMasterHere() && view) {
                // The shot goes to where the observer's target is now, which need not be the
                // entity that the burst began with; without an observer or a target no hit test is
                // asked for.
                const auto* observer = NPC ? NPC->TargetsObserver.Get() : nullptr;
                if (const ITarget* target = observer ? observer->CurrentTarget() : nullptr)
                    // Only the master runs the hit test, so the call stays here; the others would drop it.
                    view->Call("BotAttackRpc", engine::protocol::CallTarget::master,
                               glm::vec3(target->GetPosition(), 0));
            }
        }
        PlayHere(shootSound);
        // The marker goes with the first shot, not after the last, so another attack can be
        // decided while this burst still runs.
        ClearAttack();
        co_await engine::Seconds(kShotSeconds);
        if (MustEnd(entity, hadTarget)) {
            Abort();
            co_return;
        }
    }
    // A rate up to 100, and so also the 0 of a bot without a weapon, keeps the shooting animation
    // on for half a second more.
    if (fireRate <= 100) {
        co_await engine::Seconds(kSlowStopSeconds);
        // All shots are out by now, so a lost target no longer matters and only the bot's death is
        // checked.
        if (UnitDead()) {
            Abort();
            co_return;
        }
    }
    SetShoot(false, 1);
}

void ShootingAttack::BotAttackRpc(glm::vec3 targetPostion, const engine::CallInfo& info) {
    if (!IsMasterHere() || !FromOwnerOrMaster(Owner(), view.Get(), info, "BotAttackRpc")) return;
    if (!std::isfinite(targetPostion.x) || !std::isfinite(targetPostion.y)) return;
    const NPCBot* shooter = bot.Get();
    const Weapon* weapon = shooter ? shooter->CurrentWeapon.get() : nullptr;
    const glm::vec3 here(Owner().Position(), 0);
    if (weapon) SoundManager::PlaySoundWithLocation(weapon->ShootSound, here);
    // The damage goes to the entity found at the position, not to a named target, so another one
    // standing there can take it.
    engine::SceneObject* struck = StruckAt(glm::vec2(targetPostion), kShotMask);
    auto* entity = struck ? struck->GetComponent<Entity>() : nullptr;
    if (!entity || !Hit(*entity, Stats ? Stats->Damage : 0, true)) return;
    SoundManager::PlaySoundWithLocation(AttackSound, here);
}

// --- The armed bot --------------------------------------------------------------------------------------------

void BotAttack::Describe(engine::Schema<BotAttack>& schema) {
    schema.Inherit<ShootingAttack>();
    schema.Optional("specialAttackPrefab", &BotAttack::specialAttackPrefab);
    schema.Optional("specialAttackChance", &BotAttack::specialAttackChance);
}

bool BotAttack::RollSpecial() { return Dice::Fortune(specialAttackChance); }

engine::Routine BotAttack::AttackRoutine(engine::Ref<Entity> entity) {
    Decide(entity.Get());
    co_return;
}

engine::Routine BotAttack::Special(engine::Ref<Entity> entity) {
    const bool hadTarget = entity.Get() != nullptr;
    PlayHere("GrenadePin_0");
    co_await engine::Seconds(kPinSeconds);
    // MustEnd lets an attack that never had a target go on, but a throw needs a place to land,
    // hence the extra check.
    if (MustEnd(entity, hadTarget) || !entity) {
        Abort();
        co_return;
    }
    // Taken after the wait, so the throw starts where the bot stands now.
    const glm::vec2 from = Owner().Position();
    try {
        engine::SceneObject& made = engine::Instantiate(specialAttackPrefab, Owner().GetScene(), from);
        if (auto* grenade = made.GetComponent<Grenade>())
            grenade->StartThrowRoutine(from, entity->GetPosition(), kThrowHeight, kThrowSeconds);
    } catch (const std::exception& error) {
        engine::Log::Error("[BotAttack] The grenade {} cannot be made: {}", specialAttackPrefab, error.what());
    }
    ClearAttack();
}

// --- The boss bot ---------------------------------------------------------------------------------------------

void MasterBotAttack::Describe(engine::Schema<MasterBotAttack>& schema) {
    schema.Inherit<ShootingAttack>();
    schema.Optional("lightning", &MasterBotAttack::lightning);
    schema.Optional("elementalAttackChance", &MasterBotAttack::elementalAttackChance);
    schema.Optional("lightningStartPoint", &MasterBotAttack::lightningStartPoint);
}

// A chance of 0 never strikes, and 30 strikes on rolls below 30.
bool MasterBotAttack::RollSpecial() { return Dice::Rnd(0, 100) < elementalAttackChance; }

engine::Routine MasterBotAttack::AttackRoutine(engine::Ref<Entity> entity) {
    Decide(entity.Get());
    co_await engine::NextFrame();
}

engine::Routine MasterBotAttack::Special(engine::Ref<Entity> entity) {
    ElementalAttack(entity.Get());
    co_return;
}

engine::Routine MasterBotAttack::RegularAttack(engine::Ref<Entity> entity) { return Burst(entity); }

// Both ends of the bolt are placed once, from the positions at this moment. The marker, the sound
// and the animation come after the catch, so they are dealt with even when the lightning cannot be
// made.
void MasterBotAttack::ElementalAttack(Entity* entity) {
    if (!entity || UnitDead()) {
        ClearAttack();
        return;
    }
    const glm::vec2 there = entity->GetPosition();
    try {
        engine::SceneObject& made = engine::Instantiate(lightning, Owner().GetScene(), there);
        if (auto* bolt = made.GetComponent<Lightning>()) {
            if (engine::SceneObject* start = bolt->StartPoint.Get())
                start->SetPosition(lightningStartPoint ? lightningStartPoint->Position() : Owner().Position());
            if (engine::SceneObject* end = bolt->EndPoint.Get()) end->SetPosition(there);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("[MasterBotAttack] The lightning {} cannot be made: {}", lightning, error.what());
    }
    ClearAttack();
    PlayHere(AttackSound);
    if (engine::Animator* animator = Animator.Get()) {
        animator->ResetTrigger("ElementalAttack");
        animator->SetTrigger("ElementalAttack");
    }
}

}  // namespace greyfen
