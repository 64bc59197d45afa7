#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
class SceneObject;
}  // namespace engine

namespace greyfen {

class DropManager;
class Fraction;
class NPC;
class NPCStats;
class SpawnZone;

/// The game scene's maker of the zones' NPCs and of the NPCs that a quest step asks for. Each NPC is placed
/// under the game scene's first root object, given five patrol points, its stat block and level, linked to
/// its zone and listed in the live-NPC registry. Offline the copy is made at once; online the master client
/// makes a room object after a wait, and only when, after that wait, it is still the master in the room and
/// the scene and the zone are still there.
class EnemyFactory : public engine::Component {
public:
    static void Describe(engine::Schema<EnemyFactory>& schema);

    engine::Ref<DropManager> dropManager;
    /// The local client is in a room.
    bool hasJoined = false;

    /// The wait before a room object is made, in milliseconds.
    static constexpr int kOnlineWaitMs = 5000;
    static constexpr int kPatrolPoints = 5;
    /// What a faction bot's health tick brings back.
    static constexpr float kBotHealthTick = 100;

    void Init(DropManager* drops);
    void OnJoinedRoom() { hasJoined = true; }
    void OnLeftRoom() { hasJoined = false; }

    /// A creature of the zone: a template path (empty: none) and the zone.
    void Spawn(const std::string& npcToSpawn, SpawnZone* spawnZone);
    /// A faction bot of the zone.
    void SpawnBot(const std::string& npcToSpawn, SpawnZone* spawnZone, std::shared_ptr<const Fraction> faction);
    /// A quest NPC at a point (zone view id -1: none); the task answers the NPC, or none.
    engine::Task<NPC*> SpawnBot(std::string npcToSpawn, glm::vec2 spawnPosition, int spawnZoneViewId);

    /// The factory of a loaded scene that is not going, or nullptr.
    static EnemyFactory* Find();
    /// A level drawn for a difficulty band; 0 for a band outside 1 to 4.
    static int DrawLevel(int difficulty);
    /// The zone difficulty that auto-levelling gives for a player's level.
    static int DifficultyForPlayerLevel(int level, int current);

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> SpawnRoutine(std::string npcToSpawn, engine::Ref<SpawnZone> spawnZone);
    engine::Task<> SpawnBotRoutine(std::string npcToSpawn, engine::Ref<SpawnZone> spawnZone,
                                   std::shared_ptr<const Fraction> faction);
    /// Makes the NPC at the point as the factory's placement rules say; none when it may not or cannot.
    /// `zoneRequired`: the zone must still be there after the online wait.
    engine::Task<NPC*> Create(std::string npcToSpawn, glm::vec2 point, engine::Ref<SpawnZone> spawnZone,
                              bool zoneRequired);
    /// The parent of new NPCs: the first root object of the game scene; nullptr without one.
    engine::SceneObject* Parent() const;
    /// Whether this client may make room objects now (always offline).
    bool MayCreate() const;
    /// Stat block, state machine, registry: the set-up after the level.
    static void Register(NPC& npc);
    /// A new level attribute of that value, then WriteLevel.
    static void SetLevel(NPC& npc, int level);
    /// For an NPC stat block: its `level` field from the level, and its label.
    static void WriteLevel(NPC& npc);
    static void SendInitOnline(NPC& npc, const std::string& name, SpawnZone* zone, int zoneViewId);
};

}  // namespace greyfen
