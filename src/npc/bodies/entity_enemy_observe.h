#pragma once

#include "engine/scene/schema.h"
#include "player/targets/targets_observer.h"
#include "world/targets/i_enemy_target.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace greyfen {

class Fraction;
class NPC;

/// An NPC's enemy observer: hostile units within the NPC's see distance (five times it while amplified), of
/// which only those still targeted count, so dead ones drop out of sight.
class EntityEnemyObserve final : public TargetsObserver<IEnemyTarget> {
public:
    static void Describe(engine::Schema<EntityEnemyObserve>& schema);

    /// The NPC it serves.
    engine::Ref<NPC> humanoid;

    bool IgnoreNotTargeted() const override { return false; }
    /// The value of the NPC's see distance; 0 without one.
    float DefaultRadius() const override;
    /// A unit with a faction that the NPC's faction holds hostile, never the shooting-range target; nothing once
    /// the NPC is dead.
    bool IsCorrectTarget(IEnemyTarget* candidate) override;
    /// During a scan: no faction, or one that the NPC's faction does not hold hostile (every one once it is dead).
    bool RefusesEveryOf(const Fraction* faction) override;
    /// Stores the see distance as the observer's own radius, which `DefaultRadius` does not read.
    void UpdateRange();

    /// The base scan, with what `IsCorrectTarget` reads of the NPC taken once for it.
    const std::vector<engine::Ref<IEnemyTarget>>& GetTargetsInRadius() override;
    /// `GetClosestTarget`'s choice, found without listing the circle: the units that it takes all have a unit's
    /// one priority, and none is anything to interact with. A crowd's every NPC searches each frame, among as many
    /// units as the crowd holds.
    IEnemyTarget* ChooseTarget() override;

private:
    /// The NPC's side of the judgement, as it stands for the scan under way.
    struct Judge {
        bool scanning = false;
        std::shared_ptr<const Fraction> own;  ///< none while the NPC is missing, dead or of no faction
        std::int64_t frame = -1;
        /// The first few factions that the scan met, with whether own holds them hostile: a scan meets the units
        /// of a handful of factions, many times each. Nothing that a scan runs changes a unit's faction, so an
        /// address names one faction for the scan.
        struct Met {
            const Fraction* theirs;
            bool enemy;
        };
        static constexpr int kMet = 4;
        Met met[kMet] = {};
        int metCount = 0;
    };
    Judge JudgeNow() const;
    /// Sets the judge of a scan up; false, with none set up, when the NPC holds nobody hostile (a body, or an NPC
    /// of no faction): the scan would refuse every unit that it met, so none need be met.
    bool BeginScan();
    /// Ends the scan's judgement when it goes.
    struct EndScan {
        Judge& judge;
        ~EndScan() { judge = {}; }
    };
    static bool Judges(Judge& judge, IEnemyTarget* candidate);

    Judge scan_;
};

}  // namespace greyfen
