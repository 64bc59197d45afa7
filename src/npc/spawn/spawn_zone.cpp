/*
 * Fills zones with NPCs, replaces or removes the dead, and calls bosses after enough kills. A
 * batch starts from Init offline or from the joined-room event online, and Spawn rolls the chance,
 * draws weighted templates and passes them on through HandOver. The respawn and destroy routines
 * wait, take the NPC out of the registry and destroy it. The boss zones override Init so that no
 * batch starts, and count deaths by name until BossRoutine is due. Init has to come before any
 * spawning, since it supplies the factory and the rectangle.
 */
#include "npc/spawn/spawn_zone.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "engine/nav/nav_surface.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"
#include "npc/npc.h"
#include "npc/spawn/enemy_factory.h"
#include "npc/spawn/npc_container.h"
#include "player/spawn/player_factory.h"
#include "quests/fractions/fraction.h"
#include "world/time/game_time.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace greyfen {
namespace {

bool Connected() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->IsConnected();
}

/// Destroys a removed NPC: for every client in a room, else here.
void DestroyNpcObject(NPC& npc) {
    // Being in a room decides, not being connected: a client that is connected but outside a room
    // destroys its own object locally.
    if (engine::RoomService* rooms = engine::RoomService::Find(); rooms && rooms->InRoom())
        rooms->Destroy(npc.Owner());
    else
        npc.Owner().Destroy();
}

}  // namespace

void SpawnZone::Describe(engine::Schema<SpawnZone>& schema) {
    schema.Optional("spawnElements", &SpawnZone::spawnElements);
    schema.Optional("delayBetweenSpawn", &SpawnZone::delayBetweenSpawn);
    schema.Optional("count", &SpawnZone::count);
    schema.Optional("difficulty", &SpawnZone::difficulty);
    schema.Optional("npcPrefab", &SpawnZone::npcPrefab);
    schema.Optional("timeToRespawn", &SpawnZone::timeToRespawn);
    schema.Optional("spawnChance", &SpawnZone::spawnChance);
    schema.Optional("SpawnAnyBot", &SpawnZone::SpawnAnyBot);
    schema.Optional("Faction", &SpawnZone::Faction);
    schema.Optional("IsAutoLeveling", &SpawnZone::IsAutoLeveling);
    schema.Optional("size", &SpawnZone::size);
}

void SpawnZone::Inject(engine::Container& container) {
    // The factory lives with the game scene, which a sector scene's context does not reach.
    ::greyfen::EnemyFactory* factory = container.TryResolve<::greyfen::EnemyFactory>();
    // The member EnemyFactory hides the class of that name, hence the full path for the type
    // above; before a double colon the language looks for types and namespaces, so this still
    // reaches the class's static Find.
    if (!factory) factory = EnemyFactory::Find();
    // The call is virtual: a boss zone gets its own Init here, without the subscription and the
    // first batch.
    Init(factory);
}

void SpawnZone::TakeFactoryAndRect(::greyfen::EnemyFactory* enemyFactory) {
    EnemyFactory = enemyFactory;
    // A snapshot: moving the object or changing the size later does not move the spawn area until
    // Init runs again.
    RectTransform = {Owner().Position(), size};
}

void SpawnZone::Init(::greyfen::EnemyFactory* enemyFactory) {
    // Init may run again to take a new factory; the flag keeps the handler from being added twice.
    if (!subscribed_) {
        GlobalEvents::OnNewPlayerJoined.Add(this, &SpawnZone::StartSpawnOnline);
        subscribed_ = true;
    }
    TakeFactoryAndRect(enemyFactory);
    if (!Connected()) StartTask(FirstBatch());
}

engine::Task<> SpawnZone::FirstBatch() {
    // An auto-levelling zone reads the local character's level, and the character is made after the sector
    // starts loading.
    co_await engine::Until([] { return PlayerFactory::LocalCharacter() != nullptr; });
    co_await Spawn(count);
}

void SpawnZone::OnDestroy() {
    // The event is global and not tied to this zone's life, so the handler has to go before the
    // zone does.
    if (subscribed_) GlobalEvents::OnNewPlayerJoined.Remove(this, &SpawnZone::StartSpawnOnline);
    subscribed_ = false;
}

void SpawnZone::StartSpawnOnline() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    // The event can come again for later players, and the flag holds the zone to one online batch.
    // It is set past the master check, so other clients leave it untouched.
    if (!rooms || !rooms->IsMasterClient() || IsAlreadySpawned) return;
    IsAlreadySpawned = true;
    StartRoutine(Spawn(count));
}

void SpawnZone::StartSpawn(int number) { StartRoutine(Spawn(number)); }

void SpawnZone::HandOver(const std::string& prefab) {
    ::greyfen::EnemyFactory* factory = EnemyFactory.Get();
    if (!factory) return;
    if (SpawnAnyBot)
        factory->SpawnBot(prefab, this, Faction);
    else
        factory->Spawn(prefab, this);
}

engine::Routine SpawnZone::Spawn(int number) {
    // A failed roll delays the batch instead of cancelling it: after timeToRespawn seconds a new
    // routine rolls again for the same number, and this one ends.
    if (!Dice::Fortune(spawnChance)) {
        co_await engine::Seconds(timeToRespawn);
        StartRoutine(Spawn(number));
        co_return;
    }
    if (Connected()) {
        co_await engine::Until([] {
            const engine::RoomService* rooms = engine::RoomService::Find();
            // A service that has disappeared also ends the wait, so the routine cannot hang on it.
            return !rooms || rooms->IsConnectedAndReady();
        });
    }
    // An empty list picks nothing, and nothing is made for it.
    for (int i = 0; i < number && !spawnElements.empty(); ++i)
        if (const SpawnElement* element = GetRandomSpawnElementByPriority(spawnElements)) HandOver(element->prefab);
    co_await engine::Seconds(delayBetweenSpawn);
}

// Walks the running sum of weights up to the draw. With weights 1 and 3 the total is 4: a draw of
// 1 stops at the first entry, while a draw of 2 passes it and stops at the second, where 3 + 1
// reaches 4. If all weights are zero the first entry wins. The result points into the given list,
// so it lasts no longer than that list stays unchanged.
const SpawnElement* SpawnZone::GetRandomSpawnElementByPriority(const std::vector<SpawnElement>& elements) {
    if (elements.empty()) return nullptr;
    int total = 0;
    for (const SpawnElement& element : elements) total += element.priority;
    const int draw = total > 0 ? Dice::Rnd(0, total) : 0;
    int running = 0;
    for (const SpawnElement& element : elements) {
        if (element.priority + running >= draw) return &element;
        running += element.priority;
    }
    return &elements.front();
}

glm::vec2 SpawnZone::RandomPointIn(const ZoneRect& rect) {
    const glm::vec2 half = rect.size / 2.0f;
    const glm::vec2 point{Dice::Rnd(rect.center.x - half.x, rect.center.x + half.x),
                          Dice::Rnd(rect.center.y - half.y, rect.center.y + half.y)};
    // A point inside an obstacle would put the NPC into a wall or stall its patrol: the nearest ground within
    // the zone's reach stands for it.
    const float reach = std::max(1.0f, glm::length(rect.size));
    // The reach is the rectangle's diagonal, about 14.1 for 10 by 10, and at least 1 for a tiny
    // zone. With no ground in reach the drawn point stands as it is.
    return engine::NavSurface::NearestWalkable(point, reach).value_or(point);
}

SpawnZone* SpawnZone::OfView(int viewId) {
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* view = rooms ? rooms->FindView(viewId) : nullptr;
    return view ? view->Owner().GetComponent<SpawnZone>() : nullptr;
}

void SpawnZone::StartRespawnRoutine(NPC* npc) { StartRoutine(Respawn(npc)); }

// Holds a Ref instead of a plain pointer because the NPC may be destroyed by other means during
// the wait, and it is looked up again afterwards.
engine::Routine SpawnZone::Respawn(engine::Ref<NPC> npc) {
    NPC* dead = npc.Get();
    SpawnZone* zone = dead ? dead->spawnZoneConnectedToNPC.Get() : nullptr;
    if (!zone) co_return;
    co_await engine::Seconds(zone->timeToRespawn);
    // An NPC that is already gone skips the removal, but its replacement still comes.
    if (NPC* gone = npc.Get()) {
        if (NPCContainer* registry = NPCContainer::Instance()) registry->RemoveNPC(gone);
        DestroyNpcObject(*gone);
    }
    co_await engine::Seconds(kReplacementPause);
    // Checked after both waits, as the factory may have gone meanwhile. The replacement is
    // npcPrefab, without a new chance roll or a draw from spawnElements.
    if (!EnemyFactory || npcPrefab.empty()) co_return;
    HandOver(npcPrefab);
}

void SpawnZone::StartDestroyRoutine(NPC* npc) { StartRoutine(DestroyRoutine(npc)); }

engine::Routine SpawnZone::DestroyRoutine(engine::Ref<NPC> npc) {
    co_await engine::Seconds(kBossRemovalWait);
    NPC* boss = npc.Get();
    if (!boss) co_return;
    if (NPCContainer* registry = NPCContainer::Instance()) registry->RemoveNPC(boss);
    DestroyNpcObject(*boss);
}

// ---- boss zones ---------------------------------------------------------------------------------------------

engine::Routine SpawnZone::BossRoutine() {
    co_await engine::Seconds(kBossArrivalWait);
    // Goes straight to the factory's creature form, so SpawnAnyBot has no effect on a boss.
    if (::greyfen::EnemyFactory* factory = EnemyFactory.Get()) factory->Spawn(npcPrefab, this);
}

void BigSnorkSpawnZone::Describe(engine::Schema<BigSnorkSpawnZone>& schema) { schema.Inherit<SpawnZone>(); }

void BigSnorkSpawnZone::Init(::greyfen::EnemyFactory* enemyFactory) { TakeFactoryAndRect(enemyFactory); }

void BigSnorkSpawnZone::OnEnable() {
    GlobalEvents::onEnemyDead.Add(this, &BigSnorkSpawnZone::UpdateCounter);
    GlobalEvents::OnNightTime.Add(this, &BigSnorkSpawnZone::Night);
    GlobalEvents::OnDayTime.Add(this, &BigSnorkSpawnZone::Day);
}

void BigSnorkSpawnZone::OnDisable() {
    GlobalEvents::onEnemyDead.Remove(this, &BigSnorkSpawnZone::UpdateCounter);
    GlobalEvents::OnNightTime.Remove(this, &BigSnorkSpawnZone::Night);
    GlobalEvents::OnDayTime.Remove(this, &BigSnorkSpawnZone::Day);
}

// Keeps the counter from resting at exactly 50. At night the fiftieth kill moves it to 51, which
// marks the boss as called, and further kills (52, 53) no longer match. By day it falls back to
// 49, so the next snork killed tests the night again. The boss's death resets it to 0 for a new
// round.
void BigSnorkSpawnZone::UpdateCounter(NPC* npc) {
    if (!npc) return;
    if (npc->EntityName == "Snork") ++snorkCounter;
    if (npc->EntityName == "SnorkBoss") {
        snorkCounter = 0;
        return;
    }
    if (snorkCounter != kKillsForBoss) return;
    // The first source present decides: the supplied function, then the clock's hour, then the
    // flag kept by the night and day events.
    if (isNight ? isNight() : (GameTime::Instance() ? GameTime::HourIsNight() : night_)) {
        snorkCounter = kKillsForBoss + 1;
        StartRoutine(BossRoutine());
    } else {
        snorkCounter = kKillsForBoss - 1;
    }
}

void BigSwampFleshSpawnZone::Describe(engine::Schema<BigSwampFleshSpawnZone>& schema) { schema.Inherit<SpawnZone>(); }

void BigSwampFleshSpawnZone::Init(::greyfen::EnemyFactory* enemyFactory) { TakeFactoryAndRect(enemyFactory); }

void BigSwampFleshSpawnZone::OnEnable() { GlobalEvents::onEnemyDead.Add(this, &BigSwampFleshSpawnZone::UpdateCounter); }

void BigSwampFleshSpawnZone::OnDisable() {
    GlobalEvents::onEnemyDead.Remove(this, &BigSwampFleshSpawnZone::UpdateCounter);
}

void BigSwampFleshSpawnZone::UpdateCounter(NPC* npc) {
    if (!npc) return;
    if (npc->EntityName == "FleshSwamp") ++fleshCounter;
    if (npc->EntityName == "FleshSwampBig") {
        fleshCounter = 0;
        return;
    }
    if (fleshCounter != kKillsForBoss) return;
    // Stepping to 26 keeps later deaths from calling a second boss before the first one's death
    // resets the count. No night is needed here.
    fleshCounter = kKillsForBoss + 1;
    StartRoutine(BossRoutine());
}

}  // namespace greyfen
