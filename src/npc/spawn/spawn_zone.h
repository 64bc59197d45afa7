#pragma once

#include "engine/assets/record_schema.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Container;
}

namespace greyfen {

class EnemyFactory;
class Fraction;
class NPC;

/// One weighted entry of a spawn list: a template and its weight. Only a template whose root is an NPC
/// spawns anything.
struct SpawnElement {
    /// Template path of what to spawn.
    std::string prefab;
    int priority = 0;

    static void Describe(engine::RecordSchema<SpawnElement>& schema) {
        schema.Optional("prefab", &SpawnElement::prefab);
        schema.Optional("priority", &SpawnElement::priority);
    }
};

/// A zone's rectangle in the world.
struct ZoneRect {
    glm::vec2 center{0, 0};
    glm::vec2 size{0, 0};
};

/// A rectangle of a sector that fills itself with NPCs when the sector starts and brings a replacement after
/// one of them dies; the enemy factory makes them. Its network view's id names the zone to a room's clients.
///
/// Offline the first batch waits for the local character (an auto-levelling zone reads its level); online
/// only the master client spawns, once, when the joined room is announced.
class SpawnZone : public engine::Component {
public:
    static void Describe(engine::Schema<SpawnZone>& schema);

    std::vector<SpawnElement> spawnElements;
    /// The pause that closes a spawn batch, in seconds.
    float delayBetweenSpawn = 10;
    /// NPCs per batch.
    int count = 4;
    /// The level band, 1 to 4; the faction-bot form may rewrite it (auto-levelling).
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
    /// The authored width and height of the rectangle around the zone's object.
    glm::vec2 size{10, 10};
    /// Taken at Init: centre = the object's world position, with `size`.
    ZoneRect RectTransform;
    engine::Ref<::greyfen::EnemyFactory> EnemyFactory;

    /// The pause after a dead NPC is removed before its replacement comes, in seconds.
    static constexpr float kReplacementPause = 10;
    /// The wait before a dead boss is removed, in seconds.
    static constexpr float kBossRemovalWait = 120;

    /// The injection point: subscribes the online start, keeps the factory, takes the rectangle and, offline,
    /// starts the first batch.
    virtual void Init(::greyfen::EnemyFactory* enemyFactory);
    /// On the master, once: the zone's batch when the joined room is announced.
    void StartSpawnOnline();
    void StartSpawn(int number);
    /// One batch: a chance roll, then `number` NPCs handed to the factory, then the closing pause.
    engine::Routine Spawn(int number);

    /// Replacement of a dead NPC (on the client that owns it).
    void StartRespawnRoutine(NPC* npc);
    engine::Routine Respawn(engine::Ref<NPC> npc);
    /// Removal of a dead boss without replacement.
    void StartDestroyRoutine(NPC* npc);
    engine::Routine DestroyRoutine(engine::Ref<NPC> npc);

    /// A uniform point of the rectangle, moved to the nearest walkable spot when the sector has ground near.
    glm::vec2 GetRandomPointInSpawnZone() const { return RandomPointIn(RectTransform); }
    /// The same for any rectangle.
    static glm::vec2 RandomPointIn(const ZoneRect& rect);
    /// The weighted pick; none for an empty list.
    static const SpawnElement* GetRandomSpawnElementByPriority(const std::vector<SpawnElement>& elements);

    /// The zone's object named by a room's view id, or nullptr.
    static SpawnZone* OfView(int viewId);

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;
    /// Hands one NPC to the factory in the zone's form (faction bot or creature).
    void HandOver(const std::string& prefab);
    /// The rectangle and factory alone, shared by every zone kind.
    void TakeFactoryAndRect(::greyfen::EnemyFactory* enemyFactory);
    /// The boss routine of the boss zones: a short pause, then one `npcPrefab` through the factory.
    engine::Routine BossRoutine();

private:
    engine::Task<> FirstBatch();
    bool subscribed_ = false;
};

/// A boss zone that brings the snork boss at night after 50 snork kills. Authored active; it never spawns
/// a batch and counts only while enabled.
class BigSnorkSpawnZone : public SpawnZone {
public:
    static void Describe(engine::Schema<BigSnorkSpawnZone>& schema);

    int snorkCounter = 0;
    static constexpr int kKillsForBoss = 50;
    /// Whether it is night; when not set, the game clock's hour (before 6 or after 18), and without a clock
    /// the night and day news of the game's events (day until the first night).
    std::function<bool()> isNight;

    void Init(::greyfen::EnemyFactory* enemyFactory) override;
    void UpdateCounter(NPC* npc);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Night() { night_ = true; }
    void Day() { night_ = false; }
    bool night_ = false;
};

/// A boss zone that brings the swamp boss after 25 swamp-flesh kills; it counts only while enabled.
class BigSwampFleshSpawnZone : public SpawnZone {
public:
    static void Describe(engine::Schema<BigSwampFleshSpawnZone>& schema);

    int fleshCounter = 0;
    static constexpr int kKillsForBoss = 25;

    void Init(::greyfen::EnemyFactory* enemyFactory) override;
    void UpdateCounter(NPC* npc);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The pause before a boss comes, in seconds.
inline constexpr float kBossArrivalWait = 3;

}  // namespace greyfen
