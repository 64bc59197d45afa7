/*
 * Sets an NPC up, fills its labels, turns its doll, and carries out hits, stuns, pushes and
 * regeneration. The injected services come in through Init, OnCreate finds the components and the
 * stat block, and InitOnline or InitOnlineBoss puts a name, level and zone on top of that block. A
 * hit enters through NPCGetDamage or, as a network call, through NPCGetDamageRPC; both may start a
 * stun and then take health through LoseHealth. Level, health and speed are read from the shared
 * stats reference, which can be empty, so its users test it first.
 */
#include "npc/npc.h"

#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "core/state_machine/state_machine.h"
#include "core/text/localize.h"
#include "core/tick/tick_controller.h"
#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/item.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/wearable_item.h"
#include "npc/attacks/npc_attack.h"
#include "npc/bodies/entity_enemy_observe.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_senders.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/states/patrol_npc_state.h"
#include "player/perks/perk_controller.h"
#include "player/stats/base_stats.h"
#include "quests/fractions/fraction.h"
#include "ui/labels/level_text.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/units/scene_units.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace greyfen {
namespace {

bool InRoom() { return engine::RoomService::Joined() != nullptr; }

/// The room's player of that number, or nullptr (-1 and numbers of nobody).
const engine::NetPlayer* PlayerNumbered(int number) {
    engine::RoomService* rooms = engine::RoomService::Joined();
    return rooms ? rooms->FindPlayer(number) : nullptr;
}

// Null stands both for no equipment component and for an empty slot, so a hit treats the two
// alike.
std::shared_ptr<WearableItem> WornPiece(const NPCEquipment* equipment, ItemType type) {
    return equipment ? equipment->WornPiece(type) : nullptr;
}

/// An NPC that stun rolls take on its maximum health rather than on the hit.
constexpr float kStunFigure = 500;
constexpr int kHeadChance = 5;
constexpr int kSniperHeadChance = 7;
constexpr int kLegsChance = 30;
/// Offline stuns last damage / 100 seconds, online ones damage / 40.
constexpr float kLocalStunDivisor = 100;
// A hit of 40 therefore stuns for 0.4 seconds offline and for 1 second online.
constexpr float kRemoteStunDivisor = 40;

}  // namespace

void NPC::Describe(engine::Schema<NPC>& schema) {
    schema.Inherit<Entity>();
    schema.Optional("ikHandlesDefault", &NPC::ikHandlesDefault);
    schema.Optional("ikHandlesReversed", &NPC::ikHandlesReversed);
    schema.Optional("TargetsObserver", &NPC::TargetsObserver);
    schema.Optional("bloodSpillEffect", &NPC::bloodSpillEffect);
    schema.Optional("Portret", &NPC::Portret);
    schema.Optional("DeathSound", &NPC::DeathSound);
    schema.Optional("IsStalker", &NPC::IsStalker);
    schema.Optional("IsEnabled", &NPC::IsEnabled);
    schema.Optional("Damage", &NPC::Damage);
    schema.Optional("IsDead", &NPC::IsDead);
    schema.Optional("IsLimping", &NPC::IsLimping);
    schema.Optional("DoNotDisable", &NPC::DoNotDisable);
    schema.Optional("CreatureNameLabel", &NPC::CreatureNameLabel);
    schema.Optional("TropheyItem", &NPC::TropheyItem);
    schema.Optional("npcAttack", &NPC::npcAttack);
    // Remote calls are found by these strings: Stun, for one, sends "SyncStun" by name, so a
    // renamed entry has to be renamed at its callers too.
    schema.Remote("InitOnline", &NPC::InitOnline);
    schema.Remote("InitOnlineBoss", &NPC::InitOnlineBoss);
    schema.Remote("NPCGetDamageRPC", &NPC::NPCGetDamageRPC);
    schema.Remote("SyncStun", &NPC::SyncStun);
    schema.Remote("SetIsDisabledRPC", &NPC::SetIsDisabledRPC);
    schema.Remote("SyncIsIscaping", &NPC::SyncIsIscaping);
    schema.Remote("SyncBotDeath", &NPC::SyncBotDeath);
    schema.Remote("SyncSnorkDeath", &NPC::SyncSnorkDeath);
    schema.Remote("SyncNPCDeath", &NPC::SyncNPCDeath);
    schema.Remote("SyncTargeted", &NPC::SyncTargeted);
    schema.Remote("SyncAddExp", &NPC::SyncAddExp);
}

// --- Set-up -------------------------------------------------------------------------------------------------

void NPC::Inject(engine::Container& container) {
    Entity::Inject(container);
    Init(container.TryResolve<StashUI>(), container.TryResolve<SceneUnits>(), container.TryResolve<DropManager>());
}

void NPC::Init(StashUI* stash, SceneUnits* sceneunits, DropManager* drops) {
    stashUI = stash;
    dropManager = drops;
    // Bots and zombies never enter the unit registry.
    const bool unregistered = Owner().GetComponent<NPCBot>() || Owner().GetComponent<ZombieNPC>();
    SetUnits(unregistered ? nullptr : sceneunits);
}

void NPC::OnCreate() {
    // A trader's stat block is its NPC stat block; it neither regenerates nor is switched off when created.
    const bool trader = Owner().GetComponent<TraiderNPC>() != nullptr;
    if (!trader) RegisterRegen();
    if (!npcStats) npcStats = Owner().GetComponent<NPCStats>();
    // For a trader this replaces even a block that was already set, while the next line only fills
    // an empty reference.
    if (trader && npcStats) stats = static_cast<BaseStats*>(npcStats.Get());
    // NPCStats is preferred over a plain BaseStats because armour, regeneration and the level
    // label are reached only by casting stats to NPCStats.
    if (!stats) stats = npcStats.Get() ? static_cast<BaseStats*>(npcStats.Get()) : Owner().GetComponent<BaseStats>();
    // The agent neither turns nor tilts the body: the state machine faces the doll.
    if (!agent) agent = Owner().GetComponent<engine::NavAgent>();
    if (!TargetsObserver) TargetsObserver = Owner().GetComponentInChildren<EntityEnemyObserve>(true);
    if (!npcAttack) npcAttack = Owner().GetComponent<NPCAttack>();
    // This stands before the early return below, so that a stalker or trader marked dead is laid
    // down as well.
    if (IsDead) {
        if (engine::Animator* body = animator.Get()) body->SetBool("IsDead", true);
        if (engine::NavAgent* walker = agent.Get()) walker->SetEnabled(false);
    }
    // These NPCs keep the IsEnabled value they were authored with and leave their animator, agent
    // and observer as they are.
    if (IsStalker || DoNotDisable || trader) return;
    IsEnabled = false;
    SetEnabled(false);
    if (engine::Animator* body = animator.Get()) body->SetEnabled(false);
    if (engine::NavAgent* walker = agent.Get()) walker->SetEnabled(false);
    if (auto* observer = TargetsObserver.Get()) observer->SetEnabled(false);
}

void NPC::OnDestroy() {
    // Regen may be on the tick several times, so the counter says how many entries to take off.
    // One left behind would call into a destroyed NPC.
    while (regenRegistrations_ > 0) {
        TickController::OnTick.Remove(this, &NPC::Regen);
        --regenRegistrations_;
    }
    Entity::OnDestroy();
}

void NPC::RegisterRegen() {
    TickController::OnTick.Add(this, &NPC::Regen);
    // The count has to rise with each Add, since OnDestroy relies on it alone.
    ++regenRegistrations_;
}

void NPC::Initialize(DropManager* drops, StashUI* stash, InventorySystemController* inventory,
                     UIGlobalController* uiglobalcontroller, SceneUnits* sceneunits, SpawnZone* spawnZone) {
    Init(stash, sceneunits, drops);
    isc = inventory;
    uiGlobalController = uiglobalcontroller;
    spawnZoneConnectedToNPC = spawnZone;
}

bool NPC::FromOwnerOrMaster(const engine::CallInfo& info) const {
    // The leading :: picks the free function of the same name; without it the name would find this
    // member, which takes only the call info.
    return ::greyfen::FromOwnerOrMaster(Owner(), View(), info, "a call");
}

void NPC::InitOnline(const std::string& name, int lvl, int spawnZoneId, const engine::CallInfo& info) {
    if (!FromOwnerOrMaster(info)) {
        engine::Log::Warning("[InitOnline] from player {}, who neither owns nor leads {}: ignored", info.sender,
                             Owner().Name());
        return;
    }
    // Nothing can be written without a stat block, so the call ends here, before name, zone or
    // labels are touched.
    if (!stats) {
        engine::Log::Error("[InitOnline] stats is null for NPC: {}", Owner().Name());
        return;
    }
    try {
        // stats is held as the base type, and only an NPCStats can take the name. With another
        // block own stays null, yet the level, the zone and the name label are still set.
        auto* own = dynamic_cast<NPCStats*>(stats.Get());
        if (own) {
            own->Init(name);
            // The start step rebuilds on this level, and a zombie rebuilds its level from it.
            own->level = lvl;
        } else {
            engine::Log::Warning("[InitOnline] stats is not NPCStats type for: {}", name);
        }
        // The level is written to the stat as well as to own->level, because the label and
        // LevelNumber read the stat.
        if (const auto levelStat = stats->Level()) levelStat->UpdateBaseValue(lvl);
        engine::RoomService* rooms = engine::RoomService::Find();
        engine::NetworkView* zoneView = rooms ? rooms->FindView(spawnZoneId) : nullptr;
        // An unknown zone id is only logged: the NPC keeps the zone it had, and its labels are
        // still filled in below.
        if (!zoneView)
            engine::Log::Error("[InitOnline] no network view with id {} for the zone of NPC: {}", spawnZoneId, name);
        else
            spawnZoneConnectedToNPC = zoneView->Owner().GetComponent<SpawnZone>();
        UpdateLevelText(own);
        UpdateCreatureNameLabel(name);
    } catch (const std::exception& failure) {
        // Whatever was set before the exception stays set; the steps after it are skipped.
        engine::Log::Error("[InitOnline] Exception in NPC.InitOnline for {}: {}", name, failure.what());
    }
}

void NPC::InitOnlineBoss(const std::string& name, int lvl, int spawnZoneId, int health, int damage,
                         const engine::CallInfo& info) {
    if (!FromOwnerOrMaster(info)) return;
    // The cast of an empty reference gives null, so a missing block skips this step just as one of
    // another type does.
    if (auto* own = dynamic_cast<NPCStats*>(stats.Get())) {
        own->InitBoss(name, lvl, health, damage);
        own->level = lvl;
    }
    if (BaseStats* block = stats.Get(); block && block->Level()) block->Level()->UpdateBaseValue(lvl);
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* zoneView = rooms ? rooms->FindView(spawnZoneId) : nullptr;
    // An unknown zone id leaves the former zone in place without a log entry, and this call does
    // not touch the labels.
    if (zoneView) spawnZoneConnectedToNPC = zoneView->Owner().GetComponent<SpawnZone>();
}

// --- Labels ---------------------------------------------------------------------------------------------------

void NPC::UpdateLevelText(NPCStats* block) {
    engine::UiText* label = block ? block->levelText.Get() : nullptr;
    // InitOnline passes null when the block is no NPCStats, which ends here together with a block
    // that has no label.
    if (!label) return;
    const int shown = TruncateToInt(block->Level() ? block->Level()->Value() : 0);
    // The plain text is made first because both fallbacks below need it: no colour table, and an
    // exception while the coloured text is built.
    const std::string plain = fmt::format("{} {}", L::Localize("DescWords.Lvl"), shown);
    if (!ItemRarityColors::singleton()) {
        engine::Log::Error("[InitOnline] ItemRarityColors.singleton is null");
        label->SetText(plain);
        return;
    }
    try {
        label->SetText(RarityLevelText(shown, block->Rarity));
    } catch (const std::exception& failure) {
        engine::Log::Error("[UpdateLevelText] Exception: {}", failure.what());
        label->SetText(plain);
    }
}

void NPC::UpdateCreatureNameLabel(const std::string& name) {
    engine::UiText* label = CreatureNameLabel.Get();
    if (!label) return;
    try {
        // Without a usable faction name there is no "Fractions." key to look up, so the label
        // shows the bare name. Otherwise the localised faction stands on the first line and the
        // name on the second.
        if (!fraction) {
            engine::Log::Warning("[InitOnline] fraction is null for NPC: {}", name);
            label->SetText(name);
        } else if (fraction->fractionName.empty()) {
            engine::Log::Warning("[InitOnline] fraction.fractionName is null or empty for NPC: {}", name);
            label->SetText(name);
        } else {
            label->SetText(L::Localize("Fractions." + fraction->fractionName) + "\n" + name);
        }
    } catch (const std::exception& failure) {
        engine::Log::Error("[UpdateCreatureNameLabel] Exception: {}", failure.what());
        label->SetText(name);
    }
}

void NPC::FlipDollInRightSide(bool isRight) {
    engine::SceneObject* body = doll.Get();
    if (!body) return;
    glm::vec2 scale = body->LocalScale();
    // Taking the absolute value first makes repeated calls harmless and keeps the size: an x scale
    // of -1.5 becomes 1.5 facing right, and stays -1.5 facing left.
    scale.x = isRight ? std::abs(scale.x) : -std::abs(scale.x);
    body->SetLocalScale(scale);
    // The two lists get opposite flags, so at any facing one list is flipped and the other is not.
    for (auto& handle : ikHandlesDefault)
        if (engine::TwoBoneIk* ik = handle.Get()) ik->SetFlipped(!isRight);
    for (auto& handle : ikHandlesReversed)
        if (engine::TwoBoneIk* ik = handle.Get()) ik->SetFlipped(isRight);
}

// --- Queries --------------------------------------------------------------------------------------------------

int NPC::LevelNumber() const {
    const BaseStats* block = stats.Get();
    return block && block->Level() ? TruncateToInt(block->Level()->Value()) : 0;
}

bool NPC::IsMine() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) return true;
    const engine::NetworkView* view = View();
    // In a room, an NPC without a network view counts as this client's own, since no view names
    // another owner.
    return !view || view->IsMine();
}

StatsSystem::Requirement* NPC::HealthNeed() const {
    const BaseStats* block = stats.Get();
    return block ? block->Health() : nullptr;
}

bool NPC::CheckIsStunned(float damage) {
    const StatsSystem::Requirement* health = HealthNeed();
    const float maximum = health ? health->maxValue().Value() : 0.0f;
    // The chance in percent grows with the hit and shrinks with maximum health. With a maximum of
    // 200, a hit of 20 gives 50 - 20 = 30 percent, and a hit of 8 gives 0, which never stuns.
    const double chance = std::floor(2.5 * static_cast<double>(damage) - static_cast<double>(maximum) / 10);
    // Infinite or undefined results are dropped here, and 100 or more is settled on the next line,
    // so that only 1 to 99 reaches the conversion to int.
    if (!std::isfinite(chance) || chance <= 0) return false;
    if (chance >= 100) return true;
    return Dice::Fortune(static_cast<int>(chance));
}

int NPC::HeadChance(int weaponType) {
    const PerkController* perks = PerkController::Instance();
    const bool sniper = perks && perks->HasSniperPerk && weaponType == static_cast<int>(WeaponType::Sniper);
    return sniper ? kSniperHeadChance : kHeadChance;
}

// --- Hits, stun, push -----------------------------------------------------------------------------------------

void NPC::LoseHealth(float amount) {
    // Callers pass the loss as a positive amount; the sign is turned here. Without a health need
    // the hit has no effect on health.
    if (StatsSystem::Requirement* health = HealthNeed()) health->ChangeCurrentValue(-amount);
}

void NPC::PlayBlood() {
    if (engine::ParticleEmitter* blood = bloodSpillEffect.Get()) blood->Play();
}

void NPC::WalkTowards(glm::vec2 point) {
    StateMachine* machine = _stateMachine.Get();
    // Only a patrolling idle state has a point to move. For another kind of idle state, or without
    // a state machine, the hit changes no route.
    if (auto* patrol = machine ? dynamic_cast<PatrolNpcState*>(machine->idleState.Get()) : nullptr)
        patrol->currentPoint = point;
}

void NPC::NPCGetDamage(float damage, int weaponType, Entity* lastHittedEntity) {
    // This is stored even when null, so a hit without a known hitter clears the previous one.
    LastHittedEntity = lastHittedEntity;
    if (lastHittedEntity) WalkTowards(lastHittedEntity->GetPosition());
    const int headChance = HeadChance(weaponType);
    if (Owner().GetComponent<NPCBot>()) {
        const NPCEquipment* equipment = Owner().GetComponent<NPCEquipment>();
        // A bot's stun is rolled on the full damage, before any worn piece reduces it.
        if (CheckIsStunned(damage)) GetStunned(damage / kLocalStunDivisor);
        // A head hit doubles the loss. With a helmet the doubling applies to what DamageControl
        // returns; without one, a hit of 30 costs 60.
        if (Dice::Fortune(headChance)) {
            if (auto helmet = WornPiece(equipment, ItemType::Head)) {
                LoseHealth(2.0f * static_cast<float>(helmet->DamageControl(damage, DamageType::physical)));
                return;  // the helmet took it: no blood
            }
            LoseHealth(2 * damage);
        } else {
            // Legs are rolled only after the head roll fails. At a head chance of 5 percent that
            // makes 28.5 percent legs and 66.5 percent body.
            const ItemType part = Dice::Fortune(kLegsChance) ? ItemType::Legs : ItemType::Body;
            if (auto piece = WornPiece(equipment, part)) {
                LoseHealth(static_cast<float>(piece->DamageControl(damage, DamageType::physical)));
                return;
            }
            LoseHealth(damage);
        }
        PlayBlood();
        return;
    }
    // The fixed figure gives 1250 minus a tenth of maximum health, so up to 11500 health every hit
    // stuns, 12000 gives 50 percent, and from 12500 none does. The length still depends on the hit
    // itself.
    if (CheckIsStunned(kStunFigure)) GetStunned(damage / kLocalStunDivisor);
    const auto* own = dynamic_cast<const NPCStats*>(stats.Get());
    // Armour is subtracted flat: a hit of 30 against 12 leaves 18, and one of 10 gives -2, which
    // becomes 1. A hit equal to the armour leaves 0.
    float value = damage - (own && own->physArmor ? own->physArmor->Value() : 0.0f);
    if (value < 0) value = 1;  // armour blunts a hit, it never heals
    // The doubling comes after armour and the lower limit, so the 18 of a head hit costs 36.
    LoseHealth(Dice::Fortune(headChance) ? 2 * value : value);
    PlayBlood();
}

void NPC::NPCGetDamageRPC(float damage, int playerID, const engine::CallInfo& info) {
    // A shot names its own shooter; -1 (an NPC's attack) only its owner or the master may name.
    if (!SpeaksForItself(Owner(), View(), playerID, info, "NPCGetDamageRPC")) return;
    // Undefined damage has to stop here: it would pass the d < 0 test below and reach the health
    // value.
    if (!std::isfinite(damage) || damage < 0) return;
    const auto* observer = TargetsObserver.Get();
    // Only an NPC without a target is sent towards the shooter; one that already has an enemy
    // keeps its patrol point.
    if (!observer || !observer->CurrentTarget()) {
        const engine::NetPlayer* shooter = PlayerNumbered(playerID);
        if (const engine::SceneObject* body = shooter ? shooter->tagObject.Get() : nullptr)
            WalkTowards(body->Position());
    }
    const auto* own = dynamic_cast<const NPCStats*>(stats.Get());
    const float d = damage - (own && own->physArmor ? own->physArmor->Value() : 0.0f);
    // Here the stun is rolled on what armour leaves, unlike the local hit. With a maximum of 200,
    // damage 50 and armour 10, d is 40: an 80 percent chance of a 1 second stun. A negative d
    // gives a negative chance and so no stun.
    if (CheckIsStunned(d)) GetStunned(d / kRemoteStunDivisor);
    // A hit that armour more than absorbs still costs 1 health.
    LoseHealth(d < 0 ? 1.0f : d);
    LastHittedCharacter = playerID;
    PlayBlood();
}

void NPC::GetStunned(float amount) {
    // An amount that is not finite would give the wait no usable length, and an inactive NPC
    // starts no routine.
    if (!std::isfinite(amount) || !Owner().ActiveInHierarchy()) return;
    StartRoutine(Stun(amount));
}

engine::Routine NPC::Stun(float amount) {
    // The speed is read when the stun ends, not when it starts, so a stat change in between is
    // kept.
    const auto speedNow = [this] {
        const BaseStats* block = stats.Get();
        return block && block->MoveSpeed() ? block->MoveSpeed()->Value() : 0.0f;
    };
    engine::NetworkView* view = View();
    // In a room the stun is carried out by SyncStun on all clients, this one included, so the
    // offline steps below must not run as well.
    if (InRoom() && view) {
        view->Call("SyncStun", engine::protocol::CallTarget::all, 0.0f, true);
        co_await engine::Seconds(amount);
        // The view is fetched again because it may have gone during the wait. The agent and
        // animator are looked up anew after the offline wait for the same reason.
        if (engine::NetworkView* still = View())
            still->Call("SyncStun", engine::protocol::CallTarget::all, speedNow(), false);
        co_return;
    }
    if (engine::NavAgent* walker = agent.Get()) walker->SetSpeed(0);
    if (engine::Animator* body = animator.Get()) body->SetTrigger("GetStun");
    IsStunned = true;
    co_await engine::Seconds(amount);
    IsStunned = false;
    if (engine::NavAgent* walker = agent.Get()) walker->SetSpeed(speedNow());
    if (engine::Animator* body = animator.Get()) body->SetTrigger("OutStun");
}

void NPC::SyncStun(float agentSpeed, bool isStunned, const engine::CallInfo&) {
    // Every copy rolls its own stuns and announces them, so any player of the room may; a speed that is no
    // number would stall the agent for good.
    if (!std::isfinite(agentSpeed) || agentSpeed < 0) return;
    // The starting call carries 0 and the ending call the sender's move speed, so this copy does
    // not consult its own stat block.
    if (engine::NavAgent* walker = agent.Get()) walker->SetSpeed(agentSpeed);
    IsStunned = isStunned;
    if (engine::Animator* body = animator.Get()) body->SetTrigger(isStunned ? "GetStun" : "OutStun");
}

void NPC::PushBack(glm::vec2 offset) {
    // Two pushes at once would pull the NPC towards different points. The new one starts from
    // where the NPC stands now, and the rest of the old one is dropped.
    if (pushRoutine) StopRoutine(pushRoutine);
    pushRoutine = StartRoutine(PushBackRoutine(offset));
}

engine::Routine NPC::PushBackRoutine(glm::vec2 direction) {
    // The destination is fixed at the start, so the offset counts from the position at the time of
    // the push.
    const glm::vec2 destination = Owner().Position() + direction;
    float elapsed = 0;
    while (elapsed < kPushSeconds) {
        co_await engine::NextFrame();
        // Without a running engine there is no frame time, so a whole push length is added and the
        // loop ends after one step.
        elapsed += engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : kPushSeconds;
        // Each frame closes the share of the remaining way that the elapsed time has reached: it slows down.
        const glm::vec2 here = Owner().Position();
        // With frames of 0.25 seconds the shares are 0.25, 0.5, 0.75 and 1, which brings the NPC
        // to 25, 62.5, about 91 and 100 percent of the way. The clamp stops a long frame from
        // overshooting.
        Owner().SetPosition(here + (destination - here) * std::clamp(elapsed / kPushSeconds, 0.0f, 1.0f));
    }
    // This sets the exact point, free of the rounding in the steps above.
    Owner().SetPosition(destination);
}

void NPC::Regen() {
    StatsSystem::Requirement* health = HealthNeed();
    const auto* own = dynamic_cast<const NPCStats*>(stats.Get());
    // At zero health or below nothing is added, so regeneration cannot raise a dead NPC. A block
    // that is no NPCStats has no RegenValue and is skipped too.
    if (!health || !own || health->CurrentValue() <= 0) return;
    // This runs once for each registration, so an NPC registered twice gains twice RegenValue per
    // tick.
    health->ChangeCurrentValue(own->RegenValue);
}

}  // namespace greyfen
