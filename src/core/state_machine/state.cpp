/*
 * Holds a state's machine handle and finished flag, and passes a finish on to the concrete state's
 * OnFinished.
 */
#include "core/state_machine/state.h"

#include "core/state_machine/state_machine.h"

namespace greyfen {

// The base is built afresh, not copied; the copy keeps the other's machine until SetStateMachine
// is called.
State::State(const State& other) : engine::Object(), machine_(other.machine_), isFinished_(other.isFinished_) {}

StateMachine* State::StateMachine() const { return machine_.Get(); }

void State::SetStateMachine(::greyfen::StateMachine* machine) { machine_ = machine; }

void State::SetIsFinished(bool finished) {
    // Stored first, so OnFinished already sees IsFinished as true.
    isFinished_ = finished;
    if (finished) OnFinished();
}

}  // namespace greyfen
