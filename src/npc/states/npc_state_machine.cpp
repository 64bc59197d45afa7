/*
 * Builds the states of a fighting unit and picks one for it on each physics step. HandleBehaviour
 * tests in a fixed order: who drives the unit, death, stun, then the target, and an earlier answer
 * ends the step before a later one is asked. Derived machines steer the choice through virtual
 * hooks rather than by replacing the step. Two fields carry the outcome between steps: activeState
 * remembers the last state chosen for chase, attack, stun or death, and isDead latches the death
 * so that it is carried out once.
 */
#include "npc/states/npc_state_machine.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "model/stats/requirement.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/states/npc_states.h"
#include "npc/states/patrol_npc_state.h"
#include "player/character/character.h"
#include "player/stats/base_stats.h"

#include <glm/geometric.hpp>

#include <memory>

namespace greyfen {

void NpcStateMachine::Describe(engine::Schema<NpcStateMachine>& schema) {
    schema.Inherit<StateMachine>();
    schema.Optional("npc", &NpcStateMachine::npc);
}

NpcStateMachine::~NpcStateMachine() = default;

NpcState& NpcStateMachine::MakeAttackState() { return ConfigureState(std::make_unique<AttackNPCState>()); }

void NpcStateMachine::OnCreate() {
    if (!npc) npc = Owner().GetComponent<NPC>();
    view = Owner().GetComponent<engine::NetworkView>();
    patrolNpcState = &ConfigureState(std::make_unique<PatrolNpcState>());
    followNpcState = &ConfigureState(std::make_unique<FollowNpcState>());
    // The attack state comes from a virtual call, which reaches a derived machine's override here;
    // from a constructor it would not.
    attackNpcState = &MakeAttackState();
    deadNpcState = &ConfigureState(std::make_unique<DeadNPCState>());
    cantReachNpcState = &ConfigureState(std::make_unique<CantReachNpcState>());
    stunnedNpcState = &ConfigureState(std::make_unique<StunNPCState>());
    // Runs after the common states exist, so an override can already refer to them.
    MakeMoreStates();
    idleState = patrolNpcState.Get();
    activeState = followNpcState.Get();
    SetNewState(idleState.Get());
}

void NpcStateMachine::OnEnable() {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnPlayerLeftRoom.Add(this, &NpcStateMachine::OnPlayerLeft);
}

void NpcStateMachine::OnDisable() {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnPlayerLeftRoom.Remove(this, &NpcStateMachine::OnPlayerLeft);
}

void NpcStateMachine::OnPlayerLeft(const engine::NetPlayer&) { SyncPatrolPoints(); }

void NpcStateMachine::SyncPatrolPoints() {
    const NPC* unit = npc.Get();
    const SpawnZone* zone = unit ? unit->spawnZoneConnectedToNPC.Get() : nullptr;
    // Without a zone the points given earlier stay in force.
    if (!zone) return;
    std::vector<glm::vec2> points;
    points.reserve(kPatrolPoints);
    for (int i = 0; i < kPatrolPoints; ++i) points.push_back(zone->GetRandomPointInSpawnZone());
    InitStates(std::move(points));
}

// Null entries are skipped, and an empty list gives false.
bool NpcStateMachine::CheckIfHavePlayer(const std::vector<engine::Collider*>& colliders) {
    for (const engine::Collider* collider : colliders)
        if (collider && collider->Owner().GetComponent<Character>()) return true;
    return false;
}

void NpcStateMachine::FixedUpdate() { HandleBehaviour(); }

void NpcStateMachine::ResetAll() {
    if (NPC* unit = npc.Get())
        if (engine::Animator* animator = unit->animator.Get()) animator->SetBool("IsDead", false);
    isDead = false;
}

bool NpcStateMachine::Drives() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    // Offline the local machine drives the unit. In a room a unit without a network view is driven
    // wherever it exists, for there is no owner to ask.
    if (!rooms || !rooms->InRoom()) return true;
    const engine::NetworkView* own = view.Get();
    return !own || own->IsMine();
}

void NpcStateMachine::TakeOverTheDead() {
    // The death calls have already made the body loot and given the kill; dying again would count it twice.
    isDead = true;
    // The state is recorded without SetNewState, so DeadNPCState::Init does not run here and its
    // sync calls, sound and experience are not repeated.
    activeState = deadNpcState.Get();
    // The zone still brings the replacement or removes the body, on whoever drives the NPC now.
    if (NPC* unit = npc.Get()) DeadNPCState::EndInZone(*unit);
}

void NpcStateMachine::HandleBehaviour() {
    NPC* unit = npc.Get();
    if (!unit || !Drives()) return;
    // This must come before the health tests: once isDead is set, die() does nothing, and a body
    // killed elsewhere does not die a second time.
    if (unit->IsDead && !isDead) TakeOverTheDead();
    const StatsSystem::Requirement* need = unit->stats ? unit->stats->Health() : nullptr;
    // A missing health stat reads as 0. For an enabled unit that means death, while the disabled
    // branch below also asks that the stat exists.
    const float health = need ? need->CurrentValue() : 0;
    // The isDead latch lets the dead state be entered once, although health stays at or below 0 on
    // the following steps; without it the loot calls and the experience would come again on each
    // of them.
    auto die = [&] {
        if (isDead) return;
        activeState = deadNpcState.Get();
        SetNewState(deadNpcState.Get());
        isDead = true;
    };
    if (!unit->IsEnabled) {
        // Out of every view the NPC decides nothing, but one shot to nothing there dies now, not once seen again.
        if (need && health <= 0) die();
        return;
    }
    BeforeDecision(health);
    if (health <= 0) {
        die();
        return;
    }
    if (isDead) return;
    if (unit->IsStunned) {
        // Comparing with activeState keeps the stun from being entered anew on each step. The
        // return below also skips UpdateTick, so attack cooldowns stand still during a stun.
        if (activeState.Get() != stunnedNpcState.Get()) {
            activeState = stunnedNpcState.Get();
            SetNewState(stunnedNpcState.Get());
        }
        return;
    }
    const auto* observer = unit->TargetsObserver.Get();
    const ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    if (CurrentState() == cantReachNpcState.Get() && !target && MayLeaveCantReach()) {
        idleState = patrolNpcState.Get();
        SetNewState(patrolNpcState.Get());
    }
    // A true answer from the hook skips the whole choice by target, and the step goes straight to
    // the tick.
    if (!OwnDecision(target)) {
        const bool dying = activeState.Get() == deadNpcState.Get();
        if (target && !dying) {
            Chase(*target);
        } else if (!target && !dying && !HoldsState()) {
            SetNewState(idleState.Get());
            Run(false);
        }
    }
    if (State* current = CurrentState()) current->UpdateTick();
}

void NpcStateMachine::Chase(const ITarget& target) {
    NPC& unit = *npc;
    const glm::vec2 there = target.GetPosition();
    const float reach = unit.npcStats ? unit.npcStats->AttackDistance : 0;
    // With an AttackDistance of 2, a target 5 away is followed and one at 2 is attacked. A unit
    // preparing its jump goes to the attack state even at 5, so the follow state does not walk it
    // out of its crouch.
    if (glm::distance(there, Owner().Position()) > reach && !PreparingJump()) {
        Run(true);
        SetNewState(followNpcState.Get());
        engine::NavAgent* agent = unit.agent.Get();
        // The target itself is set as the goal before HasPath is asked, because the follow state's
        // MoveTo leaves just a short leg as the agent's destination.
        if (agent) agent->SetDestination(there);
        if (agent && agent->HasPath()) {
            activeState = followNpcState.Get();
            agent->SetDestination(there);
        } else {
            activeState = cantReachNpcState.Get();
            // Sending the agent to where it already stands stops it. The chase is tried again on
            // the next step, so the unit sets off once a path is found.
            if (agent) agent->SetDestination(Owner().Position());
        }
        SetNewState(activeState.Get());
        return;
    }
    Run(false);
    activeState = attackNpcState.Get();
    SetNewState(attackNpcState.Get());
}

}  // namespace greyfen
