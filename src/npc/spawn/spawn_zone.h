#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>

namespace greyfen {

class Fraction;

/// A rectangle of a sector that fills itself with NPCs when the sector starts and brings a replacement after
/// one of them dies; the enemy factory makes them. Its network view's id names the zone to a room's clients.
class SpawnZone : public engine::Component {
public:
    static void Describe(engine::Schema<SpawnZone>& schema);

    /// The pause that closes a spawn batch, in seconds.
    float delayBetweenSpawn = 10;
    /// NPCs per batch.
    int count = 4;
    /// The level band, 1 to 4.
    int difficulty = 1;
    /// Template path of what a respawn creates (the boss of a boss zone).
    std::string npcPrefab;
    /// Retry delay after a failed chance roll; wait before a dead NPC is removed.
    float timeToRespawn = 60;
    /// Chance in percent that a batch happens at all.
    int spawnChance = 100;
    /// Spawn faction bots of `Faction`.
    bool SpawnAnyBot = false;
    std::shared_ptr<const ::greyfen::Fraction> Faction;
    bool IsAutoLeveling = false;
    /// The online batch of this zone has started.
    bool IsAlreadySpawned = false;
};

}  // namespace greyfen
