/*
 * Turns holding a button into a run of the local character. A press adds a flat speed modifier to
 * the stats, sets the animator and starts the Drain routine, which takes stamina ten times a
 * second. A release, low stamina or disabling goes through StopRun, which undoes the modifier and
 * the animation. isRunning links these paths: PressDown alone sets it and StopRun alone clears it.
 * Init comes before the first press, since it makes the modifier and settles the cost.
 */
#include "player/movement/character_run_button.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/services/injection.h"
#include "inventory/character_inventory.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/targets/interaction_button.h"
#include "player/targets/interaction_observe.h"

#include <algorithm>

namespace greyfen {
namespace {

constexpr float kRunSpeed = 5;
constexpr float kDrainStep = 0.1f;

engine::Animator* LocalAnimator() {
    Character* local = PlayerFactory::LocalCharacter();
    return local ? local->animator.Get() : nullptr;
}

}  // namespace

void CharacterRunButton::Inject(engine::Container& container) {
    if (auto* stats = container.TryResolve<PlayerStats>()) Init(stats);
}

void CharacterRunButton::Init(PlayerStats* stats) {
    playerStats = stats;
    // The modifier is made here and not at each press, so that StopRun can hand RemoveModifier the
    // same object that PressDown added.
    speedModifier = std::make_shared<StatsSystem::StatModifier>(kRunSpeed, StatsSystem::StatModType::Flat, 1);
    speedModifier->CurrentValue = kRunSpeed;
    // With strength 3 and vitality 4 a cost of 30 falls by 2 * 3 + 4 to 20; with 10 and 10 it
    // would reach 0 and is held at 2. If either stat is missing the cost stays as it was.
    if (stats && stats->strength && stats->vitality)
        staminaConsumption =
            std::max(2.0f, staminaConsumption - (2 * stats->strength->Value() + stats->vitality->Value()));
}

void CharacterRunButton::OnPointerDown(const engine::PointerEvent&) { PressDown(); }

void CharacterRunButton::OnPointerUp(const engine::PointerEvent&) { PressUp(); }

void CharacterRunButton::PressDown() {
    PlayerStats* stats = playerStats ? playerStats.Get() : PlayerStats::Instance();
    if (const CharacterInventory* inventory = Character::LocalInventory(); inventory && inventory->IsOverweight) {
        GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.Overload"));
        return;
    }
    // A run needs a full second's cost in stock although a step takes a tenth of it: at a cost of
    // 30, a press needs 30 stamina and pays 3 at once.
    if (!isRunning && stats && stats->stamina && stats->stamina->CurrentValue() >= staminaConsumption) {
        const Character* local = PlayerFactory::LocalCharacter();
        // Without a push on the stick there is nothing to speed up, so the press ends here without
        // the tired message.
        if (!local || (local->moveVector.x == 0 && local->moveVector.y == 0)) return;
        if (engine::Animator* animator = LocalAnimator()) animator->SetBool("IsRunning", true);
        if (speedModifier && stats->MoveSpeed()) stats->MoveSpeed()->AddModifier(speedModifier);
        // Set before Drain is started, because its loop runs only while this is true.
        isRunning = true;
        stats->stamina->ChangeCurrentValue(-staminaConsumption / 10);
        drain_ = StartRoutine(Drain());
        return;
    }
    GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.Tired"));
}

engine::Routine CharacterRunButton::Drain() {
    while (isRunning) {
        PlayerStats* stats = playerStats ? playerStats.Get() : PlayerStats::Instance();
        // The run ends at 1 and not at 0, so a last bit of stamina may be left when it stops by
        // itself.
        if (!stats || !stats->stamina || stats->stamina->CurrentValue() <= 1) {
            StopRun();
            break;
        }
        co_await engine::Seconds(kDrainStep);
        // StopRun may have been called during the wait; no further step is charged then.
        if (!isRunning) break;
        if (stats->stamina) stats->stamina->ChangeCurrentValue(-staminaConsumption / 10);
    }
    // Reached when the run ends while the button is still held. PressUp stops this routine, so it
    // refreshes the button itself.
    RefreshInteractionButton();
}

void CharacterRunButton::StopRun() {
    if (engine::Animator* animator = LocalAnimator()) animator->SetBool("IsRunning", false);
    PlayerStats* stats = playerStats ? playerStats.Get() : PlayerStats::Instance();
    if (speedModifier && stats && stats->MoveSpeed()) stats->MoveSpeed()->RemoveModifier(*speedModifier);
    isRunning = false;
}

void CharacterRunButton::PressUp() {
    if (isRunning) {
        StopRun();
        StopRoutine(drain_);
    }
    RefreshInteractionButton();
}

void CharacterRunButton::OnDisable() {
    if (isRunning && PlayerFactory::LocalCharacter()) StopRun();
}

void CharacterRunButton::RefreshInteractionButton() {
    Character* local = PlayerFactory::LocalCharacter();
    InteractionObserve* observer = local ? local->interactionObserve.Get() : nullptr;
    // The call below is qualified because the bare name would find this method, which takes no
    // argument.
    if (!observer) return;
    ::greyfen::RefreshInteractionButton(observer->GetClosestTarget());
}

}  // namespace greyfen
