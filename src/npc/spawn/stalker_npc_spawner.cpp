/*
 * Makes one spawn decision per spawner and, if it is positive, hands a batch of weighted picks to
 * the NPC factory. Init leads to HandleSpawn directly when offline, while online the joined-room
 * event does; from there StartSpawn starts the Spawn routine, which calls RunBatch once the
 * service is ready. Random draws run inside a dressing scope that is opened anew in each step.
 */
#include "npc/spawn/stalker_npc_spawner.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"
#include "npc/spawn/npc_factory.h"

namespace greyfen {
namespace {

bool Connected() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->IsConnected();
}

}  // namespace

void StalkerNPCSpawner::Describe(engine::Schema<StalkerNPCSpawner>& schema) {
    schema.Optional("isRandomPosition", &StalkerNPCSpawner::isRandomPosition);
    schema.Optional("CampFire", &StalkerNPCSpawner::CampFire);
    schema.Optional("spawnElements", &StalkerNPCSpawner::spawnElements);
    schema.Optional("delayBetweenSpawn", &StalkerNPCSpawner::delayBetweenSpawn);
    schema.Optional("count", &StalkerNPCSpawner::count);
    schema.Optional("difficulty", &StalkerNPCSpawner::difficulty);
    schema.Optional("size", &StalkerNPCSpawner::size);
    schema.Optional("isDeadNpcSpawner", &StalkerNPCSpawner::isDeadNpcSpawner);
}

void StalkerNPCSpawner::Inject(engine::Container& container) {
    // The factory lives with the game scene, which a sector scene's context does not reach.
    ::greyfen::NPCFactory* factory = container.TryResolve<::greyfen::NPCFactory>();
    if (!factory) factory = NPCFactory::Find();
    Init(factory);
}

void StalkerNPCSpawner::Init(::greyfen::NPCFactory* enemyFactory) {
    // Guards against a second subscription when Init is called again.
    if (!subscribed_) {
        GlobalEvents::OnNewPlayerJoined.Add(this, &StalkerNPCSpawner::HandleSpawn);
        subscribed_ = true;
    }
    NPCFactory = enemyFactory;
    rectTransform = {Owner().Position(), size};
    // Comes last because the offline decision can start the batch at once, which needs the factory
    // and the rectangle set above.
    if (!Connected()) HandleSpawn();
}

void StalkerNPCSpawner::OnDestroy() {
    if (subscribed_) GlobalEvents::OnNewPlayerJoined.Remove(this, &StalkerNPCSpawner::HandleSpawn);
    subscribed_ = false;
}

void StalkerNPCSpawner::HandleSpawn() {
    if (isAlreadySpawned) return;
    if (Connected()) {
        const engine::RoomService* rooms = engine::RoomService::Find();
        // Connected has just found the service, so the pointer is not null. A client that is not
        // master leaves without marking the decision as made.
        if (!rooms->IsMasterClient()) return;
    }
    bool spawns = !isDeadNpcSpawner;
    if (!spawns) {
        // The inner block ends the scope right after the roll, so nothing later in this method
        // draws from it.
        engine::Random::Scope dressing(engine::Random::Dressing());
        spawns = Dice::Fortune(kDeadNpcChance);
    }
    if (spawns) StartSpawn();
    // Set after a failed roll too: a dead-NPC spawner gets a single 10 percent try, not one for
    // each announcement.
    isAlreadySpawned = true;
}

void StalkerNPCSpawner::StartSpawn() {
    engine::Random::Scope dressing(engine::Random::Dressing());
    StartRoutine(Spawn());
}

engine::Routine StalkerNPCSpawner::Spawn() {
    if (Connected()) {
        while (true) {
            const engine::RoomService* rooms = engine::RoomService::Find();
            // Looks once a second; a missing service ends the wait as well.
            if (!rooms || rooms->IsConnectedAndReady()) break;
            co_await engine::Seconds(1);
        }
    }
    // A plain call, so that its random scope is closed before the wait on the next line.
    RunBatch();
    co_await engine::Seconds(delayBetweenSpawn);
}

void StalkerNPCSpawner::RunBatch() {
    // The scope is never held across a wait: the factory's routines that start here keep its source.
    engine::Random::Scope dressing(engine::Random::Dressing());
    ::greyfen::NPCFactory* factory = NPCFactory.Get();
    for (int i = 0; i < count && !spawnElements.empty(); ++i) {
        const SpawnElement* element = GetRandomSpawnElementByPriority(spawnElements);
        // Without a factory the picks are still drawn, but nothing is made.
        if (element && factory) factory->Spawn(element->prefab, this, CampFire.Get());
    }
}

glm::vec2 StalkerNPCSpawner::GetSpawnPosition() const {
    // For the default 4 by 4 size the draw lies within 2 units of the centre on each axis, before
    // any move to walkable ground.
    if (isRandomPosition) return SpawnZone::RandomPointIn(rectTransform);
    return Owner().LocalPosition();
}

const SpawnElement* StalkerNPCSpawner::GetRandomSpawnElementByPriority(const std::vector<SpawnElement>& elements) {
    return SpawnZone::GetRandomSpawnElementByPriority(elements);
}

}  // namespace greyfen
