#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <vector>

namespace greyfen {

class CooldownVisual;

/// Runs the visible countdowns of the cooldown overlays in whole seconds and, at the end of each, lets
/// shooting go on again and gives the overlay's quick-panel element its weapon. The countdowns run on this
/// object: they go on while an overlay is hidden and stop when this object is hidden or destroyed. Each start
/// runs its own countdown to its end, so two countdowns of one overlay run side by side. A "cannot shoot" wait
/// that no overlay counts down (every overlay hidden, as while the inventory is open) still ends after its
/// time. One per scene, published in Instance().
class CooldownHandler : public engine::Component {
public:
    static void Describe(engine::Schema<CooldownHandler>&) {}

    static CooldownHandler* Instance() { return instance_.Get(); }

    /// Starts one countdown of cooldownTime seconds on the overlay: "4", "3", "2", "1" with the fill at
    /// 0.75, 0.5, 0.25, 0, a second apart; then the overlay is cleared (and hidden unless it is a quick-slot
    /// overlay), GlobalEvents::OnCanShoot is raised and, unless the wait comes from using an item, the
    /// overlay's quick-panel element that holds an item ends its weapon change. A time of 0 or less ends at
    /// once.
    engine::RoutineHandle StartCooldown(CooldownVisual& cooldownVisual, int cooldownTime, bool isUsing);
    /// Ends a countdown before its time, without raising anything.
    void StopCooldown(engine::RoutineHandle countdown);

    /// Countdowns that run now.
    int RunningCountdowns() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown(engine::Ref<CooldownVisual> overlay, int cooldownTime, bool isUsing);
    /// Every "cannot shoot" wait: watched until the next frame for an overlay that counts it down.
    void WatchWait(int cooldownTime, bool isUsing);
    engine::Routine Unclaimed(int cooldownTime, std::uint64_t startsBefore);

    std::vector<engine::RoutineHandle> countdowns_;
    std::uint64_t starts_ = 0;

    static inline engine::Ref<CooldownHandler> instance_;
};

}  // namespace greyfen
