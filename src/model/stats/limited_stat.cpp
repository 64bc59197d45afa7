/*
 * Pairs a stat with a maximum that is set directly or follows a formula stat.
 */
#include "model/stats/limited_stat.h"

#include "core/text/number_text.h"

namespace greyfen::StatsSystem {

LimitedStat::LimitedStat(std::string name) : ModifiableStat(std::move(name)) { CalculateFinalValue(); }

LimitedStat::LimitedStat(std::string name, FormulaStat& baseValue) : ModifiableStat(std::move(name)) {
    // Reads the member, because the parameter has already been moved from.
    maxValue.name = this->name;
    baseValue.OnStatValueChanged.Add(this, &LimitedStat::FollowMaximum);
    // Fetches the present maximum, as the listener reports only later changes.
    FollowMaximum(baseValue);
    CalculateFinalValue();
}

void LimitedStat::SetLimit(float currentValue, float maximum) {
    // The maximum goes first, so listeners to this stat already see the new one.
    maxValue.SetBaseValue(maximum);
    SetBaseValue(currentValue);
}

std::string LimitedStat::GetDescription() const { return NumberText(_value) + "/" + NumberText(maxValue.Value()); }

void LimitedStat::FollowMaximum(ModifiableStat& formula) { maxValue.SetBaseValue(formula.Value()); }

}  // namespace greyfen::StatsSystem
