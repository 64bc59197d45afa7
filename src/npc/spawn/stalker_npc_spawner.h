#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "npc/spawn/spawn_zone.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Container;
class SceneObject;
}  // namespace engine

namespace greyfen {

class NPCFactory;

/// Places the people of a sector (stalkers round a campfire, traders, camp guards) once per visit through
/// the game scene's NPC factory: a weighted pick from its elements, at a random point of its rectangle or all
/// on its own spot, facing the campfire. Offline it decides when it starts; online only the master client
/// decides, when the joined room is announced, and the others see its room objects. Its network view's id
/// names it to the room's clients. Everything that it and its NPCs draw comes from the scene's dressing, so
/// that it leaves the chances of the sector's fights as they were.
class StalkerNPCSpawner : public engine::Component {
public:
    static void Describe(engine::Schema<StalkerNPCSpawner>& schema);

    /// Spawn at a random point of the rectangle; otherwise on the spawner's own spot.
    bool isRandomPosition = false;
    /// The campfire that its NPCs face.
    engine::Ref<engine::SceneObject> CampFire;
    std::vector<SpawnElement> spawnElements;
    /// The pause that closes the batch, in seconds.
    float delayBetweenSpawn = 1;
    /// NPCs per batch.
    int count = 3;
    /// 0 to 4: drop chances and level range.
    int difficulty = 1;
    /// The authored width and height of the rectangle around the spawner's object.
    glm::vec2 size{4, 4};
    /// Taken at Init: centre = the object's world position, with `size`.
    ZoneRect rectTransform;
    engine::Ref<::greyfen::NPCFactory> NPCFactory;
    /// Spawns only when a 10 % roll succeeds.
    bool isDeadNpcSpawner = false;
    /// The spawner has made its one decision.
    bool isAlreadySpawned = false;

    /// The chance in percent of a dead-NPC spawner.
    static constexpr int kDeadNpcChance = 10;

    /// The injection point: subscribes the online start, keeps the factory, takes the rectangle and, offline,
    /// decides at once.
    void Init(::greyfen::NPCFactory* enemyFactory);
    /// The spawner's one decision (on the master client online).
    void HandleSpawn();
    /// Starts the batch without the decision.
    void StartSpawn();
    /// The batch, then the closing pause; online it waits for the room's service to be ready first.
    engine::Routine Spawn();
    glm::vec2 GetSpawnPosition() const;
    static const SpawnElement* GetRandomSpawnElementByPriority(const std::vector<SpawnElement>& elements);

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    /// Hands `count` picks to the factory, drawing from the scene's dressing.
    void RunBatch();
    bool subscribed_ = false;
};

}  // namespace greyfen
