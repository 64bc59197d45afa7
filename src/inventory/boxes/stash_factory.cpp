/*
 * Spawns a drop box at a random point of a spawn zone. The work runs as a task: in a room the box
 * is made through the room service after a wait, otherwise it is instantiated locally at once.
 * Either way the result must carry a DropContainer, which then receives the drop manager, the
 * explosion prefab and the zone; an object without one is destroyed again.
 */
#include "inventory/boxes/stash_factory.h"

#include "engine/assets/instantiate.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/boxes/stash_spawn_zone.h"
#include "inventory/containers/drop_container.h"
#include "inventory/drops/drop_manager.h"

#include <exception>
#include <filesystem>
#include <utility>

namespace greyfen {

void StashFactory::Describe(engine::Schema<StashFactory>& schema) {
    schema.Optional("explosionPrefab", &StashFactory::explosionPrefab);
    schema.Optional("dropManager", &StashFactory::dropManager);
}

void StashFactory::Inject(engine::Container& container) {
    DropManager* drops = container.TryResolve<DropManager>();
    if (!drops) drops = DropManager::Instance();
    Init(drops);
}

void StashFactory::Init(DropManager* drops) {
    // A null argument keeps the manager that the scene data may have set.
    if (drops) dropManager = drops;
}

StashFactory* StashFactory::Find() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& scene = scenes.SceneAt(i);
        if (scene.Unloading()) continue;
        if (StashFactory* factory = scene.FindComponent<StashFactory>(true)) return factory;
    }
    return nullptr;
}

engine::SceneObject* StashFactory::Parent() const {
    engine::Scene& scene = Owner().GetScene();
    // Callers take nullptr as the sign to give up, as there is nothing to attach a box to.
    if (scene.Unloading() || scene.RootCount() == 0) return nullptr;
    return &scene.Root(0);
}

void StashFactory::StartSpawnCoroutine(const std::string& dropToSpawn, StashSpawnZone* spawnZone) {
    StartTask(Spawn(dropToSpawn, engine::Ref<StashSpawnZone>(spawnZone)));
}

// The path is taken by value because the task can outlive the caller's string, and the zone as a
// Ref so that its loss during the wait can be noticed.
engine::Task<> StashFactory::Spawn(std::string dropToSpawn, engine::Ref<StashSpawnZone> spawnZone) {
    StashSpawnZone* zone = spawnZone.Get();
    if (!zone) co_return;
    // Chosen before the wait, while the zone is known to exist.
    const glm::vec2 point = zone->GetRandomPointInSpawnZone();
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::SceneObject* made = nullptr;
    if (rooms && rooms->InRoom()) {
        co_await engine::Seconds(kOnlineWaitSeconds);
        // The room or the scene may have gone meanwhile.
        if (!rooms->InRoom() || !Parent()) co_return;
        // The room service gets the bare file name: "boxes/crate.prefab" becomes "crate".
        made = rooms->Instantiate(std::filesystem::path(dropToSpawn).stem().string(), point);
        if (made) made->SetParent(Parent());
    } else {
        engine::SceneObject* parent = Parent();
        if (!parent) co_return;
        try {
            made = &engine::Instantiate(dropToSpawn, *parent, point);
        } catch (const std::exception& error) {
            // The task goes on with no object, so the check below also logs the general failure
            // and ends it.
            engine::Log::Error("[StashFactory] {}: {}", dropToSpawn, error.what());
            made = nullptr;
        }
    }
    DropContainer* box = made ? made->GetComponent<DropContainer>() : nullptr;
    if (!box) {
        if (made && rooms && rooms->InRoom())
            rooms->Destroy(*made);
        else if (made)
            made->Destroy();
        engine::Log::Error("Failed to instantiate drop!");
        co_return;
    }
    made->SetPosition(point);
    // The zone is looked up again, since it may have gone during the wait; the box then gets
    // nullptr.
    box->Initialize(dropManager.Get(), explosionPrefab, spawnZone.Get());
}

}  // namespace greyfen
