#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/stats/stat_modifier.h"

#include <memory>

namespace greyfen {

/// Wet ground: the character this client drives moves with `swampSpeedModifier` while it stands inside.
class SwampZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<SwampZone>& schema);

    /// The zone is off for this long after it starts, so that a character already inside enters anew.
    static constexpr int kRestartMilliseconds = 3000;

    StatsSystem::StatModifierPtr swampSpeedModifier;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;

private:
    engine::Task<> Restart();
};

}  // namespace greyfen
