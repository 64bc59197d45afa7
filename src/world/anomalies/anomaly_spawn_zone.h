#pragma once

#include "engine/assets/record_schema.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "world/anomalies/anomaly_type.h"

#include <glm/vec2.hpp>

#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class Container;
class Random;
}  // namespace engine

namespace greyfen {

class AnomalyFactory;

/// One weighted anomaly template.
struct ObjectSpawnElement {
    /// Template path of the anomaly.
    std::string anomaly;
    int priority = 0;

    static void Describe(engine::RecordSchema<ObjectSpawnElement>& schema) {
        schema.Optional("anomaly", &ObjectSpawnElement::anomaly);
        schema.Optional("priority", &ObjectSpawnElement::priority);
    }
};

/// A rectangle of a sector that creates `count` anomalies of one kind at random points inside it, one every
/// `delayBetweenSpawn` seconds from its start, keeping new points away from its earlier ones as far as a small
/// budget of redraws allows. Every creation goes to the game scene's anomaly factory.
class AnomalySpawnZone final : public engine::Component {
public:
    static void Describe(engine::Schema<AnomalySpawnZone>& schema);

    /// The kind of a field that names none.
    static constexpr ::greyfen::AnomalyType kDefaultZoneType = ::greyfen::AnomalyType::Chemical;

    ::greyfen::AnomalyType zoneType = kDefaultZoneType;
    float delayBetweenSpawn = 10;
    int count = 4;
    /// The template path used for each kind.
    std::string electricPrefab, chemicalPrefab, gravitationalPrefab, frostPrefab, firePrefab;
    /// Every point handed out, in order.
    std::vector<glm::vec2> spawnPositions;
    int anomalyLevel = 0;
    /// Carried; nothing reads it.
    int maxCount = 5;
    /// Width and height of the rectangle around the zone's object.
    glm::vec2 size{10, 10};
    engine::Ref<AnomalyFactory> anomalyFactory;

    /// The distance kept from earlier points, and the frame time that redraws may use.
    static constexpr float kSpacing = 30;
    static constexpr float kRedrawBudget = 2;

    void Init(AnomalyFactory* factory);
    /// Starts the creation steps.
    void StartSpawn();
    /// A point of the rectangle away from the earlier ones where possible; (0, 0) when the budget ran out.
    /// The point is remembered.
    glm::vec2 GetRandomPointInSpawnZone();
    int AnomalyLevel() const { return anomalyLevel; }
    void SetAnomalyLevel(int level) { anomalyLevel = level; }
    bool canSpawn() const { return true; }
    /// The template of a kind; "" for a kind without one.
    const std::string& PrefabFor(::greyfen::AnomalyType type) const;
    /// The anomaly class of a kind that has its own, else nullptr.
    static const std::type_info* GetAnomalyType(::greyfen::AnomalyType type);
    /// A weighted choice by priority; nullptr for an empty list.
    static const ObjectSpawnElement* GetRandomSpawnElementByPriority(const std::vector<ObjectSpawnElement>& elements);

    /// The source of chance of the spawning and of what it makes.
    static engine::Random& Chance();

protected:
    void Inject(engine::Container& container) override;
    void Start() override;

private:
    engine::Routine Spawning();
    glm::vec2 Draw() const;
};

}  // namespace greyfen
