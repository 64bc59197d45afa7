#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

class CooldownVisual;

/// Runs the visible countdowns of the cooldown overlays in whole seconds and, at the end of each, lets
/// shooting go on again. The countdowns run on this object: they go on while an overlay is hidden and stop
/// when this object is hidden or destroyed. One per scene, published in Instance().
class CooldownHandler : public engine::Component {
public:
    static void Describe(engine::Schema<CooldownHandler>&) {}

    static CooldownHandler* Instance() { return instance_.Get(); }

    /// Starts one countdown of cooldownTime seconds on the overlay: "4", "3", "2", "1" with the fill at
    /// 0.75, 0.5, 0.25, 0, a second apart; then the overlay is cleared (and hidden unless it is a quick-slot
    /// overlay) and GlobalEvents::OnCanShoot is raised. A time of 0 or less ends at once.
    engine::RoutineHandle StartCooldown(CooldownVisual& cooldownVisual, int cooldownTime, bool isUsing);
    /// Ends a countdown before its time, without raising anything.
    void StopCooldown(engine::RoutineHandle countdown);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown(engine::Ref<CooldownVisual> overlay, int cooldownTime);

    static inline engine::Ref<CooldownHandler> instance_;
};

}  // namespace greyfen
