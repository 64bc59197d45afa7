#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class AnomalyBase;

/// The trigger area beside an anomaly that hurts player characters standing in it: entering puts the
/// character in range of the anomaly's damage, leaving takes it out. The character deals the damage itself.
class AnomalyAttackZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<AnomalyAttackZone>& schema) {
        schema.Optional("anomaly", &AnomalyAttackZone::anomaly);
        schema.Optional("anomalyDamage", &AnomalyAttackZone::anomalyDamage);
    }

    /// The anomaly whose damage kind it uses.
    engine::Ref<AnomalyBase> anomaly;
    /// Damage of each hit.
    int anomalyDamage = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Tell(engine::Collider& other, bool inRange);
};

}  // namespace greyfen
