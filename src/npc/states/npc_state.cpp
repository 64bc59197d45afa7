/*
 * Gives the concrete states their shared access to the unit and its target, and the single step of
 * walking that following, fleeing and patrolling are built on. Each lookup goes from the state to
 * its machine, then to the unit, and yields null as soon as a link is absent, so a state can be
 * ticked without a unit. MoveTo is meant to be called again on each step, since it sends the agent
 * a short leg at a time.
 */
#include "npc/states/npc_state.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "npc/bots/npc_bot.h"
#include "npc/npc.h"
#include "npc/states/npc_state_machine.h"
#include "player/stats/base_stats.h"

#include <glm/geometric.hpp>

namespace greyfen {

// The method has the same name as the class, so inside these classes the type has to be written
// with its full ::greyfen:: qualifier.
NpcStateMachine* NpcState::NpcStateMachine() const { return dynamic_cast<::greyfen::NpcStateMachine*>(StateMachine()); }

NPC* NpcState::Npc() const {
    const ::greyfen::NpcStateMachine* machine = NpcStateMachine();
    return machine ? machine->npc.Get() : nullptr;
}

ITarget* NpcState::Target() const {
    const NPC* npc = Npc();
    const auto* observer = npc ? npc->TargetsObserver.Get() : nullptr;
    return observer ? observer->CurrentTarget() : nullptr;
}

float NpcState::StepTime() { return engine::Time::fixedDeltaTime; }

void NpcState::SetBool(std::string_view name, bool value) const {
    const NPC* npc = Npc();
    if (engine::Animator* animator = npc ? npc->animator.Get() : nullptr) animator->SetBool(name, value);
}

void NpcState::FaceAlongVelocity() const {
    NPC* npc = Npc();
    if (!npc) return;
    const engine::NavAgent* agent = npc->agent.Get();
    // Zero horizontal speed and a missing agent both pass false, the same value as moving left.
    npc->FlipDollInRightSide(agent && agent->Velocity().x > 0);
}

bool NpcState::MoveTo(glm::vec2 position) {
    NPC* npc = Npc();
    if (!npc) return false;
    const glm::vec2 here = npc->GetPosition();
    if (glm::distance(here, position) > 0.1f) {
        FaceAlongVelocity();
        const StatsSystem::FormulaStat* speed = npc->stats ? npc->stats->MoveSpeed() : nullptr;
        const float moveSpeed = speed ? speed->Value() : 0;
        if (engine::NavAgent* agent = npc->agent.Get()) {
            // A third of the way, renewed every step; the last short leg goes to the point itself, for an agent
            // takes a destination nearer than its arrival tolerance as reached.
            glm::vec2 leg = position - (position - here) / 1.5f;
            // With 0.24 left, a third is 0.08, below kShortestLeg, so the agent gets the final
            // point; that happens once less than 0.3 remains. From 3 units away the leg is 1 unit.
            if (glm::distance(here, leg) < kShortestLeg) leg = position;
            agent->SetDestination(leg);
            agent->SetSpeed(moveSpeed);
        }
        if (engine::Animator* animator = npc->animator.Get()) {
            const bool bot = npc->Owner().GetComponent<NPCBot>() != nullptr;
            // At a move speed of 4 the animator gets 1 for a bot and 2 for other units; the agent
            // itself moves at 4 in both cases.
            animator->SetFloat("moveSpeed", moveSpeed * (bot ? 0.25f : 0.5f));
            animator->SetBool("isMove", true);
        }
        return false;
    }
    SetBool("isMove", false);
    SetIsFinished(true);
    return true;
}

bool NpcState::CheckReachedDestination() {
    const NPC* npc = Npc();
    if (!npc) return false;
    if (glm::distance(npc->GetPosition(), glm::vec2(TargetDestionation)) >= 0.5f) return false;
    TargetDestionation = {0, 0, 0};
    return true;
}

}  // namespace greyfen
