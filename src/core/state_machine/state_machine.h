#pragma once

#include "core/state_machine/state.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace greyfen {

class NpcState;

/// Base of every character and creature state machine. The base only switches states and carries the idle
/// and active states and the patrol points; a concrete machine decides each physics step which state is
/// right, calls SetNewState and runs the current state's UpdateTick.
///
/// Ownership: the machine owns every state handed to ConfigureState and destroys them with itself. The
/// current, idle and active states are handles into states owned by some machine (normally this one); one
/// that is gone reads as none.
class StateMachine : public engine::Component {
public:
    static void Describe(engine::Schema<StateMachine>&) {}

    ~StateMachine() override;

    State* CurrentState() const { return currentState_.Get(); }
    void SetCurrentState(State* state) { currentState_ = state; }

    /// Finishes the current state, if any, then makes the new one current and initialises it. Setting the
    /// current state again finishes and re-initialises it; none leaves the machine without a state.
    virtual void SetNewState(State* newState);
    /// Called by whoever has just set up the owner of this machine; the base does nothing.
    virtual void ResetAll() {}

    /// Stores the patrol points and, when the idle state is a patrol state, initialises it with them.
    void InitStates(std::vector<glm::vec2> points);

    /// Takes this machine's own copy of a state and points it back at this machine.
    template <class S>
    S& ConfigureState(std::unique_ptr<S> state) {
        S& configured = *state;
        configured.SetStateMachine(this);
        states_.push_back(std::move(state));
        return configured;
    }

    void SetIdleState(NpcState* state);
    void SetActiveState(NpcState* state);

    engine::Ref<State> idleState;
    engine::Ref<State> activeState;
    std::vector<glm::vec2> PatrolPoints;

private:
    std::vector<std::unique_ptr<State>> states_;
    engine::Ref<State> currentState_;
};

}  // namespace greyfen
