#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Container;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

namespace StatsSystem {
class ModifiableStat;
}
class PlayerStats;

/// The HUD's radiation bar: the player's accumulated radiation as a whole number and as the share of 100 that
/// fills the bar.
class RadiationBar final : public engine::Component {
public:
    static void Describe(engine::Schema<RadiationBar>& schema);

    /// The injection point: follows the radiation level for the bar's life and shows it once now.
    void SubToRequirement(PlayerStats* playerStats);
    /// Shows the level rounded half to even; the fill is the level / 100, in pure green.
    void ChangeVisual(StatsSystem::ModifiableStat& radiation);

    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiImage> barFillZone;
    /// The fill keeps the colour authored on its image instead of the green (the HUD's palette).
    bool keepImageColor = false;

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    engine::Ref<PlayerStats> stats_;
    StatsSystem::ModifiableStat* radiation_ = nullptr;
};

}  // namespace greyfen
