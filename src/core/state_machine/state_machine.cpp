/*
 * Switches states and hands the patrol points to the idle state.
 */
#include "core/state_machine/state_machine.h"

#include "npc/states/npc_state.h"
#include "npc/states/patrol_npc_state.h"

namespace greyfen {

StateMachine::~StateMachine() = default;

void StateMachine::SetNewState(State* newState) {
    // The old state finishes while it is still current; the new one is already current when its
    // Init runs.
    if (State* current = CurrentState()) current->OnFinished();
    currentState_ = newState;
    if (newState) newState->Init();
}

void StateMachine::InitStates(std::vector<glm::vec2> points) {
    PatrolPoints = std::move(points);
    // A missing idle state or one of another kind is skipped, so SetIdleState must come before
    // InitStates.
    if (auto* patrol = dynamic_cast<PatrolNpcState*>(idleState.Get())) patrol->Init(PatrolPoints);
}

void StateMachine::SetIdleState(NpcState* state) { idleState = state; }

void StateMachine::SetActiveState(NpcState* state) { activeState = state; }

}  // namespace greyfen
