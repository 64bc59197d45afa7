#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class ActiveTool;
class Reticle;

/// The character's current accuracy, the percent basis of a hit: it recovers toward the weapon's own while
/// standing, drops while walking, is set by the distance of every shot's target and shrinks after each shot,
/// faster the longer the fire lasts.
class AccuracyHandler : public engine::Component {
public:
    float CurrentAccuracy = 100;
    /// The ceiling of recovery; the held weapon's accuracy once one is taken.
    float WeaponDefaultAccuracy = 100;
    /// The floor while walking.
    float weaponMinWalkAccuracy = 30;
    float MissPersent = 0;
    /// The divisor applied before each shot's decrease; grows with sustained fire.
    float dispersion = 1.1f;
    engine::Ref<::greyfen::Reticle> reticle;
    engine::Ref<ActiveTool> activeTool;

    /// Accuracy at or below this distance of the target.
    static constexpr float kNearDistance = 5;
    static constexpr float kNearAccuracy = 90;
    /// The floor of the distance and shot rules.
    static constexpr float kMinAccuracy = 40;
    static constexpr float kDispersionStep = 0.002f;

    /// Current and default accuracy become the held weapon's accuracy.
    void SetWeaponDefaultAccuracy();
    /// Near targets set the accuracy to 90; farther ones lower it by a quarter of the distance, not below 40.
    void AffectAccuracyByDistance(float distanceToTarget);
    /// Divides by the dispersion, subtracts the recoil's decrease (not below 40) and grows the dispersion.
    void AffectAccuracyByShot();
    /// The recoil's decrease of the held weapon; negative for strong characters, which raises the accuracy.
    float CalculateAccuracyDecrease() const;
    /// Raises the current accuracy to 40 when it is below.
    void SetMinAccuracy();
    void EnableReticle();
    void DisableReticle();

    static void Describe(engine::Schema<AccuracyHandler>& schema);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace greyfen
