/*
 * Works on the player's hunger, thirst, stamina, health and radiation over time. Endless routines
 * wait out a period and call a tick method, which changes the shared PlayerStats and does nothing
 * without a local character. Start finds the stats and launches the routines, OnDisable stops them
 * and unsubscribes, and OnEnable launches them again. Separately, a change of the radiation level
 * comes back through an event and adjusts the maximum health.
 */
#include "player/needs/stats_hander.h"

#include "core/events/global_events.h"
#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/net/room_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/perks/perk_controller.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/targets/enemy_observe.h"

#include <string>

namespace greyfen {
namespace {

using StatsSystem::Requirement;

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

// One row per message. The pointer to member names the flag that remembers the message was sent,
// so a single loop in HandleAlert serves every level.
struct Alert {
    float threshold;
    bool StatsHander::*flag;
    const char* key;
};

constexpr Alert kAlerts[] = {
    {10, &StatsHander::isLowRadiationTriggered, "DescWords.RadiationAlertLow"},
    {30, &StatsHander::isMediumRadiationTriggered, "DescWords.RadiationAlertMedium"},
    {50, &StatsHander::isHighRadiationTriggered, "DescWords.RadiationAlertHigh"},
};

}  // namespace

void StatsHander::Start() {
    playerStats = PlayerStats::Instance();
    Launch();
}

void StatsHander::OnEnable() {
    // Before Start the stats are not yet known, so the first launch is left to Start; launched_
    // keeps a second set of routines from running beside the first.
    if (Started() && !launched_) Launch();
}

void StatsHander::Launch() {
    launched_ = true;
    if (PlayerStats* stats = playerStats.Get()) stats->StatsHander = this;
    // With the counters at 0, the first tick that finds a need empty warns at once.
    hungerWarningCounter_ = 0;
    thirstWarningCounter_ = 0;
    StartRoutine(HungerRoutine());
    StartRoutine(ThirstRoutine());
    StartRoutine(StaminaRoutine());
    StartRoutine(HealthRoutine());
    StartRoutine(RadiationRoutine());
    StartTask(SubscribeRadiationLater());
}

void StatsHander::OnDisable() {
    Unsubscribe();
    StopAllRoutines();
    // Launch does not bring back a zone's routine, so after a disable it stays off until
    // StartRadiationTick is called again.
    radiationRoutine = {};
    launched_ = false;
}

void StatsHander::OnDestroy() {
    Unsubscribe();
    // The entry is cleared only if it still points here, since another instance may have put
    // itself in its place.
    if (PlayerStats* stats = playerStats.Get(); stats && stats->StatsHander.Get() == this) stats->StatsHander.Reset();
}

engine::Task<> StatsHander::SubscribeRadiationLater() {
    co_await engine::Milliseconds(1000);
    PlayerStats* stats = playerStats.Get();
    // Looked up after the wait, because the stats may have gone in the meantime. A set
    // subscribedStats_ means the handler is already added, so a second task cannot add it again.
    if (!stats || !stats->RadiationLevel() || subscribedStats_) co_return;
    stats->RadiationLevel()->OnStatValueChanged.Add(this, &StatsHander::SendOnRadiationChanged);
    subscribedStats_ = stats;
}

void StatsHander::Unsubscribe() {
    // Uses the stats that were subscribed to, not playerStats, so the handler comes off the same
    // object it went on. A second call, from OnDestroy after OnDisable, finds the reference empty
    // and does nothing.
    if (PlayerStats* stats = subscribedStats_.Get(); stats && stats->RadiationLevel())
        stats->RadiationLevel()->OnStatValueChanged.Remove(this, &StatsHander::SendOnRadiationChanged);
    subscribedStats_.Reset();
}

void StatsHander::SendOnRadiationChanged(StatsSystem::ModifiableStat& radiation) {
    if (PlayerStats* stats = playerStats.Get()) stats->AffectMaxHealthByRadiation(radiation.Value());
}

PerkController* StatsHander::Perks() {
    if (!perkController) perkController = PerkController::Instance();
    return perkController.Get();
}

double StatsHander::NeedPeriod(const Requirement& need) const {
    const PerkController* perks = perkController ? perkController.Get() : PerkController::Instance();
    // A tick rate of 2 means a tick every 8 seconds, or every 16 with the perk.
    return static_cast<double>(need.TickRate()) * (perks && perks->HasUnpretentiousPerk ? 8 : 4);
}

// --- Routines ----------------------------------------------------------------------------------------------

engine::Routine StatsHander::HungerRoutine() {
    while (true) {
        const PlayerStats* stats = playerStats.Get();
        // The period is worked out anew for each round, so a gained perk counts from the next wait
        // on.
        co_await engine::Seconds(stats && stats->hunger ? NeedPeriod(*stats->hunger) : 4.0);
        HungerTick();
    }
}

engine::Routine StatsHander::ThirstRoutine() {
    while (true) {
        const PlayerStats* stats = playerStats.Get();
        co_await engine::Seconds(stats && stats->thirst ? NeedPeriod(*stats->thirst) : 4.0);
        ThirstTick();
    }
}

engine::Routine StatsHander::StaminaRoutine() {
    // The rate is read once, when the routine starts.
    const PlayerStats* stats = playerStats.Get();
    const double period = stats && stats->stamina ? stats->stamina->TickRate() : 1.0;
    while (true) {
        // Unlike the other routines, this one ticks before its first wait.
        StaminaTick();
        co_await engine::Seconds(period);
    }
}

engine::Routine StatsHander::HealthRoutine() {
    while (true) {
        const PlayerStats* stats = playerStats.Get();
        co_await engine::Seconds(stats && stats->Health() ? stats->Health()->TickRate() : 1.0);
        HealthTick();
    }
}

engine::Routine StatsHander::RadiationRoutine() {
    while (true) {
        co_await engine::Seconds(1);
        RadiationTick();
    }
}

engine::Routine StatsHander::RadiationZoneRoutine(int roentgenPerTick) {
    while (true) {
        co_await engine::Seconds(1);
        RadiationZoneTick(roentgenPerTick);
    }
}

void StatsHander::StartRadiationTick(int roentgenPerTick) {
    // Only one zone routine runs at a time: a new rate replaces the old one and is not added to
    // it.
    StopRadiationTick();
    radiationRoutine = StartRoutine(RadiationZoneRoutine(roentgenPerTick));
}

void StatsHander::StopRadiationTick() {
    if (radiationRoutine) StopRoutine(radiationRoutine);
    radiationRoutine = {};
}

// --- Ticks -------------------------------------------------------------------------------------------------

void StatsHander::HungerTick() {
    PlayerStats* stats = playerStats.Get();
    if (!PlayerFactory::LocalCharacter() || !stats || !stats->hunger) return;
    NeedTick(*stats->hunger, hungerWarningCounter_, "<color=purple>", "Warnings.Hunger");
}

void StatsHander::ThirstTick() {
    PlayerStats* stats = playerStats.Get();
    if (!PlayerFactory::LocalCharacter() || !stats || !stats->thirst) return;
    NeedTick(*stats->thirst, thirstWarningCounter_, "<color=blue>", "Warnings.Thirst");
}

// The caller has to make sure that playerStats is set, as both tick methods do, because it is used
// here without a test. Near a campfire the need's tick and the damage are skipped, but an empty
// need still warns.
void StatsHander::NeedTick(Requirement& need, int& warningCounter, const char* color, const char* key) {
    const Character* character = PlayerFactory::LocalCharacter();
    const bool nearCampfire = character && character->IsNearCampfire;
    if (!nearCampfire && need.OnTickMethod) need.OnTickMethod();
    if (need.CurrentValue() > 0) return;
    if (!nearCampfire) playerStats->TakeDamage(0.2f);
    // With an interval of 3 the warning comes on one tick, the next three count 3 down to 0 in
    // silence, and the fifth warns again. Damage does not wait for this counter, which stands
    // still while the need is above 0.
    if (warningCounter <= 0) {
        GameLog::RegNewLog(std::string(color) + L::Localize(key));
        warningCounter = warningInterval;
    } else {
        warningCounter -= 1;
    }
}

// Per tick, standing gives 4. Moving gives 0.5 + 1 = 1.5 outside a save zone, 2 + 1 = 3 inside one
// and 4 + 1 = 5 inside one by a campfire.
void StatsHander::StaminaTick() {
    const Character* character = PlayerFactory::LocalCharacter();
    PlayerStats* stats = playerStats.Get();
    if (!character || !stats || !stats->stamina) return;
    const engine::Rigidbody* body = character->rigidbody2D.Get();
    if (!body) return;
    Requirement& stamina = *stats->stamina;
    // Standing still, not merely still from side to side: in a view from above, walking north moves along y alone.
    if (body->Velocity() == glm::vec2{0, 0}) {
        stamina.ChangeCurrentValue(4);
    } else {
        if (character->IsInSaveZone) {
            stamina.ChangeCurrentValue(character->IsNearCampfire ? 4.0f : 2.0f);
        } else {
            stamina.ChangeCurrentValue(0.5f);
        }
        stamina.ChangeCurrentValue(1);
    }
    // Taken once even when both needs are below 60, so moving outside a save zone then gives 1.25
    // instead of 1.5.
    if ((stats->hunger && stats->hunger->CurrentValue() < 60) || (stats->thirst && stats->thirst->CurrentValue() < 60))
        stamina.ChangeCurrentValue(-0.25f);
    // Tested after the gains above, so it hurts only if stamina is still at 0 or less.
    if (stamina.CurrentValue() <= 0 && !character->IsNearCampfire) stats->TakeDamage(0.2f);
}

void StatsHander::HealthTick() {
    const Character* character = PlayerFactory::LocalCharacter();
    PlayerStats* stats = playerStats.Get();
    if (!character || !stats || !stats->Health() || !stats->hunger || !stats->thirst) return;
    // Outside a room, having a current target pauses the healing; inside a room targets are not
    // looked at.
    if (!InRoom()) {
        const EnemyObserve* observer = character->enemyObserve.Get();
        if (observer && observer->CurrentTarget()) return;
    }
    Requirement& health = *stats->Health();
    // An empty need stops the healing, and so does health at 0, which this tick therefore cannot
    // raise again.
    if (stats->hunger->CurrentValue() <= 0 || stats->thirst->CurrentValue() <= 0 || health.CurrentValue() <= 0) return;
    if (health.OnTickMethod) health.OnTickMethod();
    if (PerkController* perks = Perks(); perks && perks->HasMetabolicPerk)
        health.ChangeCurrentValue(perks->MetabolicHealthBuff);
}

void StatsHander::RadiationTick() {
    PlayerStats* stats = playerStats.Get();
    if (!PlayerFactory::LocalCharacter() || !stats || !stats->roentgenPerTick) return;
    // This tick goes on inside a zone as well, where RadiationZoneTick adds its own amount through
    // a different call.
    stats->AffectRadiationLevelIgnoringArmor(stats->roentgenPerTick->Value());
    if (PerkController* perks = Perks(); perks && perks->HasLiquidatorPerk)
        stats->AffectRadiationLevel(perks->MetabolicRadiationBuff);
    HandleAlert();
}

void StatsHander::RadiationZoneTick(int roentgenPerTick) {
    PlayerStats* stats = playerStats.Get();
    if (!PlayerFactory::LocalCharacter() || !stats || !stats->RadiationLevel()) return;
    stats->AffectRadiationLevel(static_cast<float>(roentgenPerTick));
    if (PerkController* perks = Perks(); perks && perks->HasLiquidatorPerk)
        stats->AffectRadiationLevel(perks->MetabolicRadiationBuff);
    // Comes after the perk's change, so the alerts judge the level that results from both.
    HandleAlert();
}

void StatsHander::HandleAlert() {
    const PlayerStats* stats = playerStats.Get();
    if (!stats || !stats->RadiationLevel()) return;
    const float radiation = stats->RadiationLevel()->Value();
    for (const Alert& alert : kAlerts) {
        bool& triggered = this->*alert.flag;
        // Each flag sends its message once per crossing. A jump from 5 to 35 sends the low and the
        // medium alert in one call; the medium one can come again only after the level has been
        // below 30, and exactly 30 changes nothing.
        if (radiation > alert.threshold && !triggered) {
            triggered = true;
            GlobalEvents::SendOnSay(L::Localize(alert.key), 2);
        } else if (radiation < alert.threshold && triggered) {
            triggered = false;
        }
    }
}

}  // namespace greyfen
