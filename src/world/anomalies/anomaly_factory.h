#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class Container;
class NetworkView;
}  // namespace engine

namespace greyfen {

class AnomalyBase;
class AnomalySpawnZone;

/// Makes the anomalies that the spawn zones ask for: offline at once in the zone's scene, online 5 s later as
/// room objects, made only by the client that drives the factory's own view (the master client), which every
/// player of the room then sees. A pooled anomaly of the same template is used before a new one is made.
class AnomalyFactory final : public engine::Component {
public:
    static void Describe(engine::Schema<AnomalyFactory>&) {}

    /// The wait before an online anomaly is made, in seconds.
    static constexpr double kOnlineWaitSeconds = 5;

    std::vector<engine::Ref<AnomalyBase>> anomalyPool;
    engine::Ref<engine::NetworkView> networkView;

    void Init(engine::Container* container) { container_ = container; }
    /// Starts the making of one anomaly of that template for the zone; it runs on even if the zone goes.
    void Spawn(const std::string& anomalyToSpawn, AnomalySpawnZone* spawnZone);
    /// Keeps an anomaly for a later spawn of its template.
    void ReturnToPool(AnomalyBase* anomaly);
    /// The factory of the loaded scenes, or nullptr.
    static AnomalyFactory* Find();

protected:
    void Inject(engine::Container& container) override { Init(&container); }
    void Start() override;

private:
    engine::Task<> SpawnRoutine(std::string anomalyToSpawn, engine::Ref<AnomalySpawnZone> spawnZone);
    AnomalyBase* TakeFromPool(const std::string& anomalyToSpawn);

    engine::Container* container_ = nullptr;
};

}  // namespace greyfen
