#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class PlayerStats;

/// Caches which perks with coded effects are active, recomputed whenever the active perks change, and holds
/// the values those perks apply. One per game scene: a second controller destroys itself.
class PerkController final : public engine::Component {
public:
    static void Describe(engine::Schema<PerkController>&) {}

    /// The controller of the game scene, or nullptr.
    static PerkController* Instance() { return instance_.Get(); }

    /// Each flag becomes PlayerStats::CheckPerk of its key.
    void CheckPerks();
    /// Raises GlobalEvents::OnActivePerkChanged.
    void CheckPerksOnStart();

    bool HasUnpretentiousPerk = false;
    bool HasMetabolicPerk = false;
    bool HasLiquidatorPerk = false;
    /// Health added by each regenerating health tick with Metabolic.
    float MetabolicHealthBuff = 2.5f;
    /// Radiation change of each one-second radiation tick with Liquidator.
    float MetabolicRadiationBuff = -3;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PlayerStats* Stats() const;

    engine::Ref<PlayerStats> playerStats_;
    static inline engine::Ref<PerkController> instance_;
};

}  // namespace greyfen
