/*
 * Passes the configured side once, at start, to the NPC on the same object; without an NPC nothing
 * happens.
 */
#include "pilot/yard/facing.h"

#include "engine/scene/scene_object.h"
#include "npc/npc.h"

namespace yard {

void YardFacing::Start() {
    if (auto* npc = Owner().GetComponent<greyfen::NPC>()) npc->FlipDollInRightSide(right_);
}

}  // namespace yard
