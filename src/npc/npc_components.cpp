#include "npc/npc_components.h"

#include "engine/scene/schema.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/humanoid.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/creature_dispenser.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"

namespace greyfen {

void RegisterNpcComponents(engine::ComponentRegistry& registry) {
    // The unit and its bodies.
    registry.Register<NPC>("NPC");
    registry.Register<Humanoid>("Humanoid");
    registry.Register<Beast>("Beast");
    registry.Register<ZombieNPC>("ZombieNPC");
    registry.Register<NPCStats>("NPCStats");
    // Equipment and loot.
    registry.Register<NPCEquipment>("NPCEquipment");
    registry.Register<BeastEquipment>("BeastEquipment");
    registry.Register<CreatureDispenser>("CreatureDispenser");
    // Attacks, bots and state machines.
    registry.Register<NPCBot>("NPCBot");
    // Spawning.
    registry.Register<SpawnZone>("SpawnZone");
}

}  // namespace greyfen
