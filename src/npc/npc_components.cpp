/*
 * Ties the NPC component classes to name strings in the registry it is handed, in one flat run of
 * calls that keeps no state of its own and takes no result back, so no entry here reads what
 * another one set up. The header merely forward-declares the registry, so its full definition has
 * to come in through these includes, as do the classes used as template arguments.
 */
#include "npc/npc_components.h"

#include "engine/scene/schema.h"
#include "npc/attacks/area_attack.h"
#include "npc/attacks/grenade.h"
#include "npc/attacks/lightning.h"
#include "npc/attacks/npc_attack.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/entity_enemy_observe.h"
#include "npc/bodies/gizmo_sphere.h"
#include "npc/bodies/humanoid.h"
#include "npc/bodies/npc_aim_target.h"
#include "npc/bodies/npc_animations.h"
#include "npc/bodies/npc_markers.h"
#include "npc/bodies/npc_missed_part.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/bot_attack.h"
#include "npc/bots/bot_weapon_controller.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/creature_dispenser.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/machines/npc_state_machines.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/enemy_factory.h"
#include "npc/spawn/npc_container.h"
#include "npc/spawn/npc_factory.h"
#include "npc/spawn/out_of_vision_spawner.h"
#include "npc/spawn/shnork_counter.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/spawn/stalker_npc_spawner.h"

namespace greyfen {

// The strings repeat the class names letter for letter, uneven spelling included: SnorkAttack
// stands beside ShnorkCounter. A renamed class keeps its old string until that is changed too, and
// a new class stays unregistered here until it gets a line and an include of its own.
void RegisterNpcComponents(engine::ComponentRegistry& registry) {
    // The unit and its bodies.
    registry.Register<NPC>("NPC");
    registry.Register<Humanoid>("Humanoid");
    registry.Register<Beast>("Beast");
    registry.Register<ZombieNPC>("ZombieNPC");
    // EnemyFactory reaches this block by a dynamic_cast of the unit's stats reference, so for a
    // unit whose stats are of another type it skips Init, the level label and the bot health.
    registry.Register<NPCStats>("NPCStats");
    // The small behaviours beside them.
    registry.Register<EntityEnemyObserve>("EntityEnemyObserve");
    registry.Register<NPCAimTarget>("NPCAimTarget");
    registry.Register<HumanoidNPCAnimations>("HumanoidNPCAnimations");
    registry.Register<NPCHumanoidAnimation>("NPCHumanoidAnimation");
    registry.Register<ChushkaAnimation>("ChushkaAnimation");
    registry.Register<NPCMissedPart>("NPCMissedPart");
    registry.Register<GizmoSphere>("GizmoSphere");
    registry.Register<InitLocalNPC>("InitLocalNPC");
    registry.Register<EntityActivationTracker>("EntityActivationTracker");
    registry.Register<StalkerNPC>("StalkerNPC");
    // Equipment and loot.
    registry.Register<NPCEquipment>("NPCEquipment");
    registry.Register<BeastEquipment>("BeastEquipment");
    registry.Register<CreatureDispenser>("CreatureDispenser");
    // Attacks, bots and state machines.
    registry.Register<NPCAttack>("NPCAttack");
    registry.Register<SnorkAttack>("SnorkAttack");
    registry.Register<AreaAttack>("AreaAttack");
    registry.Register<Grenade>("Grenade");
    registry.Register<Lightning>("Lightning");
    registry.Register<NPCBot>("NPCBot");
    registry.Register<BotWeaponController>("BotWeaponController");
    registry.Register<BotAttack>("BotAttack");
    registry.Register<MasterBotAttack>("MasterBotAttack");
    registry.Register<BotStateMachine>("BotStateMachine");
    registry.Register<SnorkStateMachine>("SnorkStateMachine");
    registry.Register<ZombieStateMachine>("ZombieStateMachine");
    // Spawning.
    registry.Register<SpawnZone>("SpawnZone");
    registry.Register<BigSnorkSpawnZone>("BigSnorkSpawnZone");
    registry.Register<BigSwampFleshSpawnZone>("BigSwampFleshSpawnZone");
    registry.Register<ShnorkCounter>("ShnorkCounter");
    registry.Register<OutOfVisionSpawner>("OutOfVisionSpawner");
    registry.Register<EnemyFactory>("EnemyFactory");
    // EnemyFactory adds a finished NPC to this container's instance and skips that step when there
    // is none.
    registry.Register<NPCContainer>("NPCContainer");
    registry.Register<StalkerNPCSpawner>("StalkerNPCSpawner");
    registry.Register<NPCFactory>("NPCFactory");
}

}  // namespace greyfen
