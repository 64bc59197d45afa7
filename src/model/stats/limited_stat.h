#pragma once

#include "model/stats/formula_stat.h"
#include "model/stats/modifiable_stat.h"

#include <string>

namespace greyfen::StatsSystem {

/// A stat with a second number beside it, its maximum, which users consult (a skill level against its
/// maximum, carried weight against the carry limit). The maximum never clamps the stat's own value, and a
/// change of the maximum is announced only by the maximum itself.
class LimitedStat : public ModifiableStat {
public:
    /// The maximum is an unnamed plain stat at 0.
    explicit LimitedStat(std::string name);
    /// The maximum has the same name and follows the formula stat's final value, its modifiers included.
    LimitedStat(std::string name, FormulaStat& baseValue);

    void UpdateBaseValue(float newBaseValue) { SetBaseValue(newBaseValue); }
    /// Sets the maximum's base to the stored maximum and recomputes it, then this stat's base to the stored
    /// current value and recomputes it: how stored skills come back. Takes the save record's pair of
    /// `CurrentValue` and `MaxValue`.
    template <class CurrentAndMax>
    void SetLimitByVector(const CurrentAndMax& currentAndMaxValues) {
        SetLimit(static_cast<float>(currentAndMaxValues.CurrentValue),
                 static_cast<float>(currentAndMaxValues.MaxValue));
    }
    void SetLimit(float currentValue, float maximum);

    /// "value/maximum".
    std::string GetDescription() const override;

    ModifiableStat maxValue;

private:
    void FollowMaximum(ModifiableStat& formula);
};

}  // namespace greyfen::StatsSystem
