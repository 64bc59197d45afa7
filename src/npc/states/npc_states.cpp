/*
 * Implements what a unit does on each step while it follows, attacks, leaps, stands or flees. The
 * states read the target afresh from the observer on each tick and move through MoveTo, while the
 * machine decides which of them is current. Cooldowns are fields counted down by the physics step
 * inside UpdateTick, so they run just while their state is ticked and survive leaving and
 * re-entering it.
 */
#include "npc/states/npc_states.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene_object.h"
#include "model/items/weapon.h"
#include "npc/attacks/npc_attack.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bots/bot_attack.h"
#include "npc/npc.h"
#include "npc/states/npc_state_machine.h"
#include "world/units/entity.h"

#include <glm/geometric.hpp>

namespace greyfen {

bool FollowNpcState::IsCorrectState() { return Target() != nullptr; }

void FollowNpcState::UpdateTick() {
    const ITarget* target = Target();
    if (!target) {
        SetBool("isMove", false);
        SetIsFinished(true);
        return;
    }
    MoveTo(target->GetPosition());
}

float AttackNPCState::BotCooldown(int fireRate, bool melee) {
    // The divisions are between integers and drop the fraction before the cast. A melee rate of
    // 250 gives 2. For other weapons a rate of 200 gives 2300 / 1000 = 2, 600 gives 1 and 1600
    // gives 0.
    if (melee) return static_cast<float>(fireRate / 100);
    return static_cast<float>(((fireRate < 200 ? 2000 : 2500) - fireRate) / 1000);
}

void AttackNPCState::Init() {
    const NPC* npc = Npc();
    const auto* botAttack = npc ? dynamic_cast<const BotAttack*>(npc->npcAttack.Get()) : nullptr;
    if (!botAttack) return;
    // Only the refresh value changes here, never the running cooldown, so repeated initialisation
    // cannot postpone an attack. A weapon change counts from the next attack on, and a unit
    // without a BotAttack keeps its default of 2 seconds.
    if (const Weapon* weapon = botAttack->HeldWeapon())
        cooldownRefresh = BotCooldown(weapon->FireRate, weapon->WeaponType == ::greyfen::WeaponType::Melee);
}

void AttackNPCState::UpdateTick() {
    NPC* npc = Npc();
    if (!npc) return;
    // Zero still counts as waiting: an attack needs a step that begins with a negative cooldown,
    // so even a refresh of 0 leaves one step between attacks.
    if (cooldown >= 0) {
        cooldown -= StepTime();
        return;
    }
    if (engine::NavAgent* agent = npc->agent.Get()) agent->SetDestination(npc->GetPosition());
    SetBool("isMove", false);
    ITarget* target = Target();
    // Leaving before the cooldown is renewed means the unit strikes on the first tick that has a
    // target again.
    if (!target) return;
    if (NPCAttack* attack = npc->npcAttack.Get()) attack->StartAttackRoutine(dynamic_cast<Entity*>(target));
    cooldown = cooldownRefresh;
}

void SnorkAttackState::Init() {
    const NPC* npc = Npc();
    snorkAttack = npc ? npc->Owner().GetComponent<SnorkAttack>() : nullptr;
}

void SnorkAttackState::Follow(const ITarget& target) {
    SetBool("isMove", true);
    SetBool("PreparingForJump", false);
    MoveTo(target.GetPosition());
}

void SnorkAttackState::UpdateTick() {
    NPC* npc = Npc();
    SnorkAttack* jumper = snorkAttack.Get();
    ITarget* target = Target();
    // Both timers are counted down at the end of this method, so they stand still during a jump
    // and while there is no target.
    if (!npc || (jumper && jumper->IsJumping) || !target) return;
    const glm::vec2 there = target->GetPosition();
    const glm::vec2 here = npc->GetPosition();
    const float distance = glm::distance(here, there);
    // The guard avoids dividing by zero when both stand on the same point; the value serves just
    // to tell the side.
    const float towards = distance > 0.00001f ? (there - here).x / distance : 0.0f;
    const float jumpDistance = jumper ? static_cast<float>(jumper->JumpAttackStartDistance) : 10.0f;
    // With a jump distance of 10, a target 12 away is leapt at if the leap is ready and followed
    // otherwise, one 7 away is followed, and one 4 away is bitten.
    if (distance > jumpDistance) {
        if (ultimateCooldown <= 0 && jumper) {
            jumper->JumpAttack(glm::vec3(there, 0));
            ultimateCooldown = ultimateCooldownRefresh;
            // The leap also restarts the bite cooldown, so no bite follows directly on landing.
            cooldown = cooldownRefresh;
        } else {
            Follow(*target);
        }
    } else if (distance > 5) {
        Follow(*target);
    } else {
        SetBool("isMove", false);
        SetBool("PreparingForJump", false);
        if (cooldown <= 0) {
            if (NPCAttack* attack = npc->npcAttack.Get()) attack->StartAttackRoutine(dynamic_cast<Entity*>(target));
            cooldown = cooldownRefresh;
        }
    }
    if (cooldown > 0) cooldown -= StepTime();
    if (ultimateCooldown > 0) ultimateCooldown -= StepTime();
    // Comes after Follow on purpose: MoveTo turns the doll by the agent's velocity, and this turns
    // it towards the target instead.
    npc->FlipDollInRightSide(towards > 0);
}

bool CantReachNpcState::IsCorrectState() { return Target() != nullptr; }

void CantReachNpcState::Init() { SetBool("isMove", false); }

void EscapeNpcState::Init() { targetToEscapeFrom = Target(); }

void EscapeNpcState::UpdateTick() {
    NPC* npc = Npc();
    if (!npc) return;
    // The stored threat is replaced just by a real target, so the flight goes on from the last one
    // when the observer has none.
    if (ITarget* target = Target()) targetToEscapeFrom = target;
    const ITarget* threat = targetToEscapeFrom.Get();
    if (!threat) return;
    const glm::vec2 here = npc->GetPosition();
    const glm::vec2 from = here - threat->GetPosition();
    const float apart = glm::length(from);
    const glm::vec2 away = apart < 0.00001f ? glm::vec2(0, 0) : from / apart;
    // A new goal is taken only when none is held. A unit at (3, 0) with the threat at (1, 0) heads
    // for (23, 0) and keeps that goal while the threat moves.
    if (TargetDestionation == glm::vec3(0, 0, 0)) TargetDestionation = glm::vec3(here + 20.0f * away, 0);
    const engine::NavAgent* agent = npc->agent.Get();
    const ::greyfen::NpcStateMachine* machine = NpcStateMachine();
    if (agent && !agent->HasPath() && machine && !machine->PatrolPoints.empty())
        TargetDestionation = glm::vec3(machine->PatrolPoints.front(), 0);
    MoveTo(glm::vec2(TargetDestionation));
    // The 0.5 radius is wider than MoveTo's 0.1, so the goal is normally cleared before the walk
    // counts as finished, and the next tick picks another.
    CheckReachedDestination();
}

}  // namespace greyfen
