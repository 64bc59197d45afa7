#pragma once

#include "core/state_machine/state_machine.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Base of the machines that drive the NPCs that fight: armed bots, zombies and snorks derive from it. An NPC
/// without one (a trader, a stalker at the fire) carries its weapon on the body, not in the hands.
class NpcStateMachine : public StateMachine {
public:
    static void Describe(engine::Schema<NpcStateMachine>& schema) { schema.Inherit<StateMachine>(); }
};

}  // namespace greyfen
