/*
 * Picks an enemy target and turns it into aiming, run-button state and search radius. The Evaluate
 * routine sets the current target frame by frame; LateUpdate reacts to it and computes
 * CurrentRadius, which GetTargetsInRadius uses for later scans. The default radius follows the see
 * distance of the stats taken in Start, through an event that OnDisable drops.
 */
#include "player/targets/enemy_observe.h"

#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "player/aim/aim_object.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/movement/character_run_button.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/targets/interaction_button.h"
#include "quests/fractions/fraction.h"

namespace greyfen {

void EnemyObserve::Describe(engine::Schema<EnemyObserve>& schema) {
    schema.Inherit<TargetsObserver<IEnemyTarget>>();
    schema.Optional("character", &EnemyObserve::character);
    schema.Optional("rotationTarget", &EnemyObserve::rotationTarget);
    schema.Optional("angleLimiter", &EnemyObserve::angleLimiter);
    schema.Optional("playerAnimation", &EnemyObserve::playerAnimation);
}

void EnemyObserve::Inject(engine::Container& container) {
    if (auto* stats = container.TryResolve<PlayerStats>()) Init(stats);
}

void EnemyObserve::Init(PlayerStats*) { CurrentRadius = DefaultRadius(); }

// Changes only the default radius; CurrentRadius picks it up in the next LateUpdate that gets past
// the running check. The stat is read anew, so the argument is not needed.
void EnemyObserve::UpdateDefaultRadius(StatsSystem::ModifiableStat&) {
    if (const PlayerStats* stats = playerStats.Get(); stats && stats->SeeDistance())
        SetDefaultRadius(stats->SeeDistance()->Value());
}

bool EnemyObserve::StatsTaken() const { return statsTaken_ && playerStats; }

void EnemyObserve::Start() {
    const Character* owner = character.Get();
    // Another player's character takes no stats here, so its radius does not follow this player's
    // see distance. An observer without a character counts as local and falls back to the shared
    // stat block.
    if (!owner || owner->IsMine()) {
        playerStats = owner && owner->PlayerStats ? owner->PlayerStats.Get() : PlayerStats::Instance();
        statsTaken_ = static_cast<bool>(playerStats);
    }
    if (StatsTaken() && playerStats->SeeDistance()) {
        playerStats->SeeDistance()->OnStatValueChanged.Add(this, &EnemyObserve::UpdateDefaultRadius);
        // The event reports later changes only, so the present value is taken by hand.
        SetDefaultRadius(playerStats->SeeDistance()->Value());
    }
    CurrentRadius = DefaultRadius();
    if (engine::Engine::Exists())
        runButton = engine::Engine::Current().Scenes().FindComponent<CharacterRunButton>(true);
    StartRoutine(Evaluate());
}

void EnemyObserve::OnDisable() {
    // Once off it stays off: the see distance is not followed again when the observer comes back.
    if (StatsTaken() && playerStats->SeeDistance())
        playerStats->SeeDistance()->OnStatValueChanged.Remove(this, &EnemyObserve::UpdateDefaultRadius);
}

engine::Routine EnemyObserve::Evaluate() {
    while (true) {
        if (EvaluatesHere()) SetCurrentTarget(GetClosestTarget());
        co_await engine::NextFrame();
    }
}

const std::vector<engine::Ref<IEnemyTarget>>& EnemyObserve::GetTargetsInRadius() { return Scan(CurrentRadius, false); }

// The candidate's faction is asked whether it is an enemy of ours, not the reverse. A missing
// target, or a missing faction on either side, is no target.
bool EnemyObserve::IsCorrectTarget(IEnemyTarget* comparer) {
    const Character* owner = character.Get();
    const auto own = owner ? owner->Fraction() : nullptr;
    if (own) (void)own->GetEnemyFractionsListByPriority();
    if (!comparer) return false;
    const auto theirs = comparer->Fraction();
    if (!theirs || !own) return false;
    return theirs->IsEnemy(*own);
}

void EnemyObserve::LateUpdate() {
    const Character* owner = character.Get();
    // While running, the aiming state, the run button and the radius all stay as the last full
    // pass left them.
    if (const engine::Animator* animator = owner ? owner->animator.Get() : nullptr;
        animator && animator->GetBool("IsRunning"))
        return;
    const ActiveTool* tool = ActiveTool::Singleton();
    // The HUD belongs to the local character: a remote copy, which never has a target, leaves its buttons be.
    const bool local = owner && owner == PlayerFactory::LocalCharacter();
    if (const ITarget* target = CurrentTarget()) {
        if (engine::SceneObject* point = rotationTarget.Get()) point->SetPosition(target->GetPosition());
        if (AimObject* limiter = angleLimiter.Get()) limiter->SetAngleLimiterDefault();
        if (auto* animation = playerAnimation.Get()) animation->SetIsAiming(true);
        if (local) ShowRunButton(false);
    } else {
        if (auto* animation = playerAnimation.Get()) animation->SetIsAiming(false);
        // With empty hands the limiter keeps its previous angle setting.
        if (tool && tool->GetItem())
            if (AimObject* limiter = angleLimiter.Get()) limiter->SetAngleNoTarget();
        if (local) ShowRunButton(true);
    }
    const auto* weapon = tool ? dynamic_cast<const Weapon*>(tool->GetItem().get()) : nullptr;
    // A detector is excluded even when it sits in a weapon slot; it searches with the default
    // radius, like empty hands.
    const bool armed = weapon &&
                       (weapon->EquipmentType() == EquipmentType::MainWeapon ||
                        weapon->EquipmentType() == EquipmentType::AdditiveWeapon) &&
                       !dynamic_cast<const Detector*>(weapon);
    if (armed && weapon->RangeStat) {
        WeaponRadius = weapon->RangeStat->Value();
        // Scales the weapon's range by the default radius, with 3 as the neutral value: range 5
        // gives 5 x 1.8 = 9 at a default radius of 3, and 12 at 4. A better see distance therefore
        // lengthens the search for armed characters too.
        CurrentRadius = WeaponRadius * 1.8f * DefaultRadius() / 3.0f;
    } else {
        CurrentRadius = DefaultRadius();
    }
}

}  // namespace greyfen
