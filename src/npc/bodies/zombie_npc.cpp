/*
 * Exposes the animator reference to the schema as an optional field.
 */
#include "npc/bodies/zombie_npc.h"

#include "engine/animation/animator.h"

namespace greyfen {

void ZombieNPC::Describe(engine::Schema<ZombieNPC>& schema) { schema.Optional("animator", &ZombieNPC::animator); }

}  // namespace greyfen
