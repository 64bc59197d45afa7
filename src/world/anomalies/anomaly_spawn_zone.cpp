/*
 * Runs a zone's timed series of spawn requests and chooses where each anomaly goes. The start
 * launches a routine that, step by step, picks the template for the zone's kind and hands it to
 * the factory. The factory then calls back for a random point, which the zone remembers so that
 * later draws can keep their distance. The weighted choice and the lookup of a kind's class stand
 * apart from this path.
 */
#include "world/anomalies/anomaly_spawn_zone.h"

#include "core/helpers/dice.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"
#include "engine/services/spawning_random.h"
#include "world/anomalies/anomaly_base.h"
#include "world/anomalies/anomaly_factory.h"

#include <glm/geometric.hpp>

namespace greyfen {

// The remembered points and the factory are not listed, as they are filled in at run time.
void AnomalySpawnZone::Describe(engine::Schema<AnomalySpawnZone>& schema) {
    schema.Optional("zoneType", &AnomalySpawnZone::zoneType);
    schema.Optional("delayBetweenSpawn", &AnomalySpawnZone::delayBetweenSpawn);
    schema.Optional("count", &AnomalySpawnZone::count);
    schema.Optional("electricPrefab", &AnomalySpawnZone::electricPrefab);
    schema.Optional("chemicalPrefab", &AnomalySpawnZone::chemicalPrefab);
    schema.Optional("gravitationalPrefab", &AnomalySpawnZone::gravitationalPrefab);
    schema.Optional("frostPrefab", &AnomalySpawnZone::frostPrefab);
    schema.Optional("firePrefab", &AnomalySpawnZone::firePrefab);
    schema.Optional("AnomalyLevel", &AnomalySpawnZone::anomalyLevel);
    schema.Optional("maxCount", &AnomalySpawnZone::maxCount);
    schema.Optional("size", &AnomalySpawnZone::size);
}

void AnomalySpawnZone::Inject(engine::Container& container) {
    // The factory lives with the game scene, which a sector scene's context does not reach.
    AnomalyFactory* factory = container.TryResolve<AnomalyFactory>();
    if (!factory) factory = AnomalyFactory::Find();
    Init(factory);
}

engine::Random& AnomalySpawnZone::Chance() { return engine::SpawningRandom(); }

void AnomalySpawnZone::Init(AnomalyFactory* factory) { anomalyFactory = factory; }

void AnomalySpawnZone::Start() { StartSpawn(); }

void AnomalySpawnZone::StartSpawn() {
    // The points, the anomalies and their levels draw from a source of their own, so that neither a seeded run's
    // fights nor the rest of the scene's dressing go otherwise for them.
    engine::Random::Scope own(Chance());
    StartRoutine(Spawning());
}

engine::Routine AnomalySpawnZone::Spawning() {
    // The wait follows the request, so a count of 4 with a delay of 10 asks at about 0, 10, 20 and
    // 30 seconds. A step without a factory or template still uses up one of the count.
    for (int step = 0; step < count; ++step) {
        const std::string& prefab = PrefabFor(zoneType);
        // Looked for again at each step, since the factory's scene may load after the zone or be
        // replaced.
        if (!anomalyFactory) anomalyFactory = AnomalyFactory::Find();
        if (AnomalyFactory* factory = anomalyFactory.Get(); factory && !prefab.empty()) factory->Spawn(prefab, this);
        co_await engine::Seconds(delayBetweenSpawn);
    }
}

const std::string& AnomalySpawnZone::PrefabFor(::greyfen::AnomalyType type) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    switch (type) {
        case AnomalyType::Chemical:
            return chemicalPrefab;
        case AnomalyType::Gravitational:
            return gravitationalPrefab;
        case AnomalyType::Electric:
            return electricPrefab;
        case AnomalyType::Fire:
            return firePrefab;
        case AnomalyType::Frost:
            return frostPrefab;
    }
    return none;
}

const std::type_info* AnomalySpawnZone::GetAnomalyType(::greyfen::AnomalyType type) {
    switch (type) {
        case AnomalyType::Chemical:
            return &typeid(ChemicalAnomaly);
        case AnomalyType::Gravitational:
            return &typeid(GravitationalAnomaly);
        case AnomalyType::Electric:
            return &typeid(ElectricAnomaly);
        // Fire and frost have templates but no class of their own.
        default:
            return nullptr;
    }
}

glm::vec2 AnomalySpawnZone::Draw() const {
    // The size is the full extent: a centre at x = 100 with a width of 10 draws x between 95 and
    // 105.
    const glm::vec2 centre = Owner().Position();
    return {Dice::Rnd(centre.x - size.x / 2, centre.x + size.x / 2),
            Dice::Rnd(centre.y - size.y / 2, centre.y + size.y / 2)};
}

glm::vec2 AnomalySpawnZone::GetRandomPointInSpawnZone() {
    glm::vec2 point = Draw();
    const float frame = engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : 0.0f;
    // A frame of no time still counts, so that the redraws always end.
    const float cost = frame > 0 ? frame : 1.0f / 60;
    // One budget serves the whole list of earlier points. At 1/60 s a frame it pays for about 120
    // redraws, at 0.5 s for 4.
    float budget = 0;
    for (const glm::vec2& earlier : spawnPositions) {
        while (glm::distance(point, earlier) < kSpacing && budget < kRedrawBudget) {
            point = Draw();
            budget += cost;
        }
        if (budget > 2.9f) point = {0, 0};
    }
    spawnPositions.push_back(point);
    return point;
}

const ObjectSpawnElement* AnomalySpawnZone::GetRandomSpawnElementByPriority(
    const std::vector<ObjectSpawnElement>& elements) {
    if (elements.empty()) return nullptr;
    int total = 0;
    for (const ObjectSpawnElement& element : elements) total += element.priority;
    // A total of 0 gives a roll of 0, which the first element already meets when no priority is
    // negative.
    const int roll = total > 0 ? Dice::Rnd(0, total) : 0;
    int sum = 0;
    for (const ObjectSpawnElement& element : elements) {
        sum += element.priority;
        // With priorities 1 and 3, a roll of 2 passes the first sum, 1, and stops at the second,
        // 4.
        if (sum >= roll) return &element;
    }
    // Negative priorities can keep the sum below a roll of 0 to the end; the first element then
    // stands in.
    return &elements.front();
}

}  // namespace greyfen
