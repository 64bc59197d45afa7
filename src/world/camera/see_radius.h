#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class LineRenderer;
}
namespace greyfen {

class PlayerStats;
namespace StatsSystem {
class FormulaStat;
class ModifiableStat;
}  // namespace StatsSystem

/// The circle of the player's see distance around its object, four segments a unit of its length; drawn
/// again whenever the see distance changes.
class SeeRadius final : public engine::Component {
public:
    static void Describe(engine::Schema<SeeRadius>& schema);

    /// Binds the line renderer of the object and follows the see distance of the stats.
    void Init(PlayerStats* stats);
    void UpdateSeeRadius(float value);

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    void OnSeeDistanceChanged(StatsSystem::ModifiableStat& stat);

    engine::Ref<engine::LineRenderer> line;
    engine::Ref<StatsSystem::FormulaStat> seeDistance;
};

}  // namespace greyfen
