#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
}
namespace greyfen {

class PlayerStats;
namespace StatsSystem {
class FormulaStat;
class ModifiableStat;
class StatModifier;
}  // namespace StatsSystem

/// The circle of the player's see distance around its object, one segment every segmentLenght units; drawn
/// again whenever the see distance or its modifiers change.
class RadiusView final : public engine::Component {
public:
    static void Describe(engine::Schema<RadiusView>& schema);

    float segmentLenght = 0.25f;

    /// Binds the line renderer of the object and follows the see distance of the stats.
    void Init(PlayerStats* stats);
    void UpdateRadius();
    void UpdateLine(float radius);

    /// A closed circle of n segments around the origin: n + 1 points, the last one repeating the first; for n
    /// below 1 the one point at the centre.
    static std::vector<glm::vec2> Circle(float radius, int segments);

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    void OnSeeDistanceChanged(StatsSystem::ModifiableStat& stat);
    void OnModifiersChanged(const std::vector<std::shared_ptr<StatsSystem::StatModifier>>& modifiers);

    engine::Ref<engine::LineRenderer> line;
    engine::Ref<StatsSystem::FormulaStat> seeDistance;
};

}  // namespace greyfen
