#include "npc/spawn/spawn_zone.h"

#include "quests/fractions/fraction.h"

namespace greyfen {

void SpawnZone::Describe(engine::Schema<SpawnZone>& schema) {
    schema.Optional("delayBetweenSpawn", &SpawnZone::delayBetweenSpawn);
    schema.Optional("count", &SpawnZone::count);
    schema.Optional("difficulty", &SpawnZone::difficulty);
    schema.Optional("npcPrefab", &SpawnZone::npcPrefab);
    schema.Optional("timeToRespawn", &SpawnZone::timeToRespawn);
    schema.Optional("spawnChance", &SpawnZone::spawnChance);
    schema.Optional("SpawnAnyBot", &SpawnZone::SpawnAnyBot);
    schema.Optional("Faction", &SpawnZone::Faction);
    schema.Optional("IsAutoLeveling", &SpawnZone::IsAutoLeveling);
}

}  // namespace greyfen
