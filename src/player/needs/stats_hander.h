#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

namespace StatsSystem {
class ModifiableStat;
class Requirement;
}  // namespace StatsSystem
class Character;
class PerkController;
class PlayerStats;

/// The player's need and radiation routines in the game scene: hunger and thirst sink, stamina comes back
/// (or goes) by what the character does and where it stands, health regenerates, radiation accumulates from
/// the character's own dose and from a radiation zone it stands in, lowering the health maximum and raising
/// spoken alerts. An empty need hurts and warns in the game log. Every tick does nothing while there is no
/// local character.
class StatsHander final : public engine::Component {
public:
    static void Describe(engine::Schema<StatsHander>&) {}

    /// Replaces the radiation-zone routine with one that doses roentgenPerTick every second, the first after
    /// a second.
    void StartRadiationTick(int roentgenPerTick);
    /// Stops the radiation-zone routine, when one runs.
    void StopRadiationTick();
    bool InRadiationZone() const { return radiationRoutine.Running(); }

    /// One tick of each routine, as the routines run it (the pilot and the tests drive them too).
    void HungerTick();
    void ThirstTick();
    void StaminaTick();
    void HealthTick();
    void RadiationTick();
    void RadiationZoneTick(int roentgenPerTick);
    /// The radiation alerts for the thresholds 10, 30 and 50.
    void HandleAlert();

    /// The warning comes on the first empty tick and then every 21st.
    static constexpr int warningInterval = 20;

    engine::Ref<PlayerStats> playerStats;
    engine::RoutineHandle radiationRoutine;
    bool isLowRadiationTriggered = false;
    bool isMediumRadiationTriggered = false;
    bool isHighRadiationTriggered = false;
    /// The scene's perk controller, when there is one.
    engine::Ref<PerkController> perkController;

protected:
    void Start() override;
    /// Shown again after it has started: the routines run again.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine HungerRoutine();
    engine::Routine ThirstRoutine();
    engine::Routine StaminaRoutine();
    engine::Routine HealthRoutine();
    engine::Routine RadiationRoutine();
    engine::Routine RadiationZoneRoutine(int roentgenPerTick);
    engine::Task<> SubscribeRadiationLater();
    void SendOnRadiationChanged(StatsSystem::ModifiableStat& radiation);
    void Unsubscribe();
    /// The hunger or thirst tick: the need's own tick away from a campfire, then damage and the warning.
    void NeedTick(StatsSystem::Requirement& need, int& warningCounter, const char* color, const char* key);
    /// The need's period: its tick rate x 4 s, x 8 with the Unpretentious perk.
    double NeedPeriod(const StatsSystem::Requirement& need) const;
    PerkController* Perks();
    void Launch();

    int hungerWarningCounter_ = 0;
    int thirstWarningCounter_ = 0;
    engine::Ref<PlayerStats> subscribedStats_;
    bool launched_ = false;
};

}  // namespace greyfen
