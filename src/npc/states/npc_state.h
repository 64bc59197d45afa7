#pragma once

#include "core/state_machine/state.h"

namespace greyfen {

/// Base of the states of a creature's state machine.
class NpcState : public State {
protected:
    NpcState() = default;
    NpcState(const NpcState&) = default;
};

}  // namespace greyfen
