#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "player/effects/effect_type.h"

namespace greyfen {

class EffectElementVisual;

/// One timed effect of the HUD's effect list. Shown while the effect runs; its countdown takes a second off
/// every second, the first at once, and ends the effect through the panel when nothing is left.
class EffectElement final : public engine::Component {
public:
    static void Describe(engine::Schema<EffectElement>& schema);

    /// (Re)starts the countdown with duration seconds: a running countdown stops, the visual is shown, both
    /// durations become duration and the first step comes at once.
    void StartEffect(float duration);

    /// Seconds left; -1 once the effect has ended (or before it ever ran).
    float CurrentDuration = -1;
    /// Seconds given when the effect (last) started; -1 once it has ended.
    float Duration = -1;
    greyfen::EffectType EffectType = greyfen::EffectType::Vigour;
    engine::Ref<EffectElementVisual> ConnectedEffectVisual;

protected:
    void OnDisable() override;

private:
    engine::Routine Countdown();
    /// One step: a second less, then the visual, or the end of the effect.
    void CountdownStep();

    engine::RoutineHandle countdown_;
};

}  // namespace greyfen
