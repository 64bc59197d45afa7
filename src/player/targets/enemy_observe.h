#pragma once

#include "engine/scene/object.h"
#include "player/targets/targets_observer.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

class ActiveTool;
class AimObject;
class Character;
class CharacterRunButton;
class PlayerAnimation;
class PlayerStats;

namespace StatsSystem {
class ModifiableStat;
}

/// The player's enemy target: hostile units within the see distance, or the weapon's reach. It aims the
/// hands at the target and swaps the run button for shooting while one is in range.
class EnemyObserve final : public TargetsObserver<IEnemyTarget> {
public:
    static void Describe(engine::Schema<EnemyObserve>& schema);

    /// The injection point: the current radius starts at the default one.
    void Init(PlayerStats* stats);
    /// Follows the player's see distance (the argument is not read).
    void UpdateDefaultRadius(StatsSystem::ModifiableStat& modStat);

    bool IsCorrectTarget(IEnemyTarget* comparer) override;
    bool IgnoreNotTargeted() const override { return false; }
    /// Its own scan: the circle of CurrentRadius, never amplified.
    const std::vector<engine::Ref<IEnemyTarget>>& GetTargetsInRadius() override;

    /// The range of the weapon in hand when last computed.
    float WeaponRadius = 0;
    /// The radius of its scans.
    float CurrentRadius = 0;

    engine::Ref<Character> character;
    /// The point the hands turn to.
    engine::Ref<engine::SceneObject> rotationTarget;
    /// The hands' angle limiter.
    engine::Ref<AimObject> angleLimiter;
    engine::Ref<::greyfen::PlayerAnimation> playerAnimation;

protected:
    void Inject(engine::Container& container) override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Routine Evaluate();
    bool StatsTaken() const;

    engine::Ref<PlayerStats> playerStats;
    engine::Ref<CharacterRunButton> runButton;
    bool statsTaken_ = false;
};

}  // namespace greyfen
