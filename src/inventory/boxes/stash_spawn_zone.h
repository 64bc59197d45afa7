#pragma once

#include "engine/assets/record_schema.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Container;
class NetworkView;
}  // namespace engine

namespace greyfen {

class PlayerStats;
class StashFactory;

/// One weighted box template of a loot-box zone.
struct StashSpawnElement {
    /// Template path of the box (its root carries a DropContainer).
    std::string prefab;
    int priority = 0;

    static void Describe(engine::RecordSchema<StashSpawnElement>& schema) {
        schema.Optional("prefab", &StashSpawnElement::prefab);
        schema.Optional("priority", &StashSpawnElement::priority);
    }
};

/// A rectangle of a sector where a loot box may appear. A pass rolls a chance that grows with the player's
/// luck and, on success, asks the loot-box factory for one of its weighted boxes at a random point; a failed
/// roll tries again after a delay. While its box exists the zone gives no other. Online only the client that
/// drives the zone's view (the master client) runs it.
class StashSpawnZone : public engine::Component {
public:
    static void Describe(engine::Schema<StashSpawnZone>& schema);

    std::vector<StashSpawnElement> spawnElements;
    /// Seconds before a new try.
    float delayBetweenSpawn = 600;
    /// Tries in a pass.
    int count = 1;
    /// The base chance of a box, in percent.
    int spawnChance = 0;
    /// The authored width and height of the rectangle around the zone's object.
    glm::vec2 size{10, 10};
    /// A box of this zone exists or has been asked for.
    bool hasDrop = false;

    engine::Ref<PlayerStats> playerStats;
    engine::Ref<StashFactory> stashFactory;
    engine::Ref<engine::NetworkView> networkView;

    /// The injection point: keeps both, takes the rectangle and the view, and starts a pass.
    void Init(StashFactory* factory, PlayerStats* stats);
    /// Starts a pass offline, or online on the client that drives the zone's view; a pass waits for the local
    /// character, whose luck it reads.
    void StartSpawn();
    /// A uniform point of the rectangle.
    glm::vec2 GetRandomPointInSpawnZone() const;
    /// Waits delayBetweenSpawn seconds, then starts a pass.
    engine::Routine RespawnDrop();
    void SetHasDropToFalse() { hasDrop = false; }
    void StartRespawnDrop();

    /// The weighted pick by priority (the last element when the roll reaches the total); nullptr for an empty
    /// list.
    static const StashSpawnElement* PickByPriority(const std::vector<StashSpawnElement>& elements);
    /// The chance of a box for that luck: spawnChance plus twice the luck, truncated.
    int ChanceFor(float luck) const;

protected:
    void Inject(engine::Container& container) override;
    void Start() override;

private:
    engine::Task<> SpawnPass();
    /// The element of one try: a luck roll, then the weighted pick; nullptr when the roll fails.
    const StashSpawnElement* GetRandomStashElement() const;
};

}  // namespace greyfen
