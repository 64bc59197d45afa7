#pragma once

#include "engine/scene/event.h"
#include "model/stats/limited_stat.h"

#include <functional>

namespace greyfen {

/// The experience counter of one skill. The skill stat's value is the skill level; experience above the
/// level's threshold raises the level, up to the value of the skill's maximum, where experience is held at the
/// threshold. Weapon skills level on a steeper curve.
class SkillExp {
public:
    SkillExp(StatsSystem::LimitedStat& connectedLimitedStat, int currentExp, bool isWeapon);

    /// Rebinds the stat and takes the experience and the stat's level, raising nothing.
    void LoadValues(StatsSystem::LimitedStat& connectedLimitedStat, int currentExp);

    int Exp() const { return exp; }
    /// Sets the experience and levels the skill up while it is above the threshold (see the rule in the
    /// source); raises OnExpChanged on the change and at each level-up.
    void SetExp(int value);

    /// The experience needed to leave level `level`: more than this moves on.
    int Threshold(int level) const;

    engine::Event<SkillExp&> OnExpChanged;

    int SkillLevel = 0;
    StatsSystem::LimitedStat* connectedLimitedStat = nullptr;
    bool IsWeapon = false;
    /// Writes the skills to the save record; the stat block sets it, and it runs after each level-up, once
    /// the skill stat shows the new level.
    std::function<void()> SaveSkillStats;

    SkillExp(const SkillExp&) = delete;
    SkillExp& operator=(const SkillExp&) = delete;

private:
    int exp = 0;
};

}  // namespace greyfen
