/*
 * Turns a zone's request into an anomaly standing at a point of that zone. Each request runs as
 * its own task: it draws the point, looks in the pool, and makes a new object only when the pool
 * has no match. Online the making waits and then depends on who leads the room; offline it happens
 * in the same step. Both ways end in placing and initializing the anomaly.
 */
#include "world/anomalies/anomaly_factory.h"

#include "engine/assets/instantiate.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "world/anomalies/anomaly_base.h"
#include "world/anomalies/anomaly_spawn_zone.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace greyfen {
namespace {

// Strips folder and extension, so "zones/Spark.prefab" gives "Spark". The pool and the room
// service both go by this short name.
std::string TemplateName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

AnomalyFactory* AnomalyFactory::Find() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& scene = scenes.SceneAt(i);
        if (scene.Unloading()) continue;
        if (AnomalyFactory* factory = scene.FindComponent<AnomalyFactory>(true)) return factory;
    }
    return nullptr;
}

void AnomalyFactory::Start() { networkView = Owner().GetComponent<engine::NetworkView>(); }

void AnomalyFactory::Spawn(const std::string& anomalyToSpawn, AnomalySpawnZone* spawnZone) {
    StartTask(SpawnRoutine(anomalyToSpawn, engine::Ref<AnomalySpawnZone>(spawnZone)));
}

void AnomalyFactory::ReturnToPool(AnomalyBase* anomaly) {
    if (anomaly) anomalyPool.emplace_back(anomaly);
}

AnomalyBase* AnomalyFactory::TakeFromPool(const std::string& anomalyToSpawn) {
    const std::string name = TemplateName(anomalyToSpawn);
    for (auto entry = anomalyPool.begin(); entry != anomalyPool.end(); ++entry) {
        AnomalyBase* pooled = entry->Get();
        // Entries whose anomaly is gone are passed over. The match relies on a pooled object still
        // bearing its template's name.
        if (!pooled || pooled->Owner().Name() != name) continue;
        anomalyPool.erase(entry);
        return pooled;
    }
    return nullptr;
}

engine::Task<> AnomalyFactory::SpawnRoutine(std::string anomalyToSpawn, engine::Ref<AnomalySpawnZone> spawnZone) {
    AnomalySpawnZone* zone = spawnZone.Get();
    if (anomalyToSpawn.empty() || !zone) co_return;
    const glm::vec2 point = zone->GetRandomPointInSpawnZone();
    // A point at the origin stands for no point, so nothing is made there.
    if (glm::dot(point, point) < 1e-10f) co_return;
    const int level = zone->AnomalyLevel();
    engine::Scene* scene = &zone->Owner().GetScene();

    AnomalyBase* anomaly = TakeFromPool(anomalyToSpawn);
    if (!anomaly) {
        engine::RoomService* rooms = engine::RoomService::Find();
        if (rooms && rooms->InRoom()) {
            co_await engine::Seconds(kOnlineWaitSeconds);
            // Asked again after the wait, since the room may have been left or its lead passed on
            // meanwhile.
            if (!rooms->InRoom() || !networkView || !networkView->IsMine() || !rooms->IsMasterClient()) co_return;
            engine::SceneObject* made = rooms->InstantiateRoomObject(TemplateName(anomalyToSpawn), point);
            anomaly = made ? made->GetComponent<AnomalyBase>() : nullptr;
            if (made && !anomaly) engine::Log::Error("[AnomalyFactory] {} holds no anomaly", anomalyToSpawn);
        } else {
            try {
                anomaly = engine::Instantiate(anomalyToSpawn, *scene, point).GetComponent<AnomalyBase>();
            } catch (const std::exception& error) {
                engine::Log::Error("[AnomalyFactory] {}: {}", anomalyToSpawn, error.what());
                co_return;
            }
        }
    }
    if (!anomaly) co_return;
    // A pooled anomaly still stands where it was last, so it is moved before it starts anew.
    anomaly->Owner().SetPosition(point);
    anomaly->Initialize(level);
}

}  // namespace greyfen
