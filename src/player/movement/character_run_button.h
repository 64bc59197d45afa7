#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"
#include "model/stats/stat_modifier.h"

namespace engine {
class Container;
}

namespace greyfen {

class PlayerStats;

/// The HUD's run button: held down, the character runs 5 faster and pays staminaConsumption stamina a second,
/// until the button is let go, stamina falls to 1 or the button is hidden.
class CharacterRunButton final : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler {
public:
    static void Describe(engine::Schema<CharacterRunButton>& schema) {
        schema.Optional("staminaConsumption", &CharacterRunButton::staminaConsumption);
    }

    /// The injection point: keeps the stat block, makes the speed modifier and lowers the cost by
    /// 2 x strength + vitality, to no less than 2 a second.
    void Init(PlayerStats* playerStats);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    /// The same as a press and a release, for callers without a pointer.
    void PressDown();
    void PressUp();

    bool IsRunning() const { return isRunning; }
    float StaminaConsumption() const { return staminaConsumption; }

protected:
    void Inject(engine::Container& container) override;
    void OnDisable() override;

private:
    engine::Routine Drain();
    void StopRun();
    void RefreshInteractionButton();

    engine::Ref<PlayerStats> playerStats;
    StatsSystem::StatModifierPtr speedModifier;
    bool isRunning = false;
    float staminaConsumption = 30;
    engine::RoutineHandle drain_{};
};

}  // namespace greyfen
