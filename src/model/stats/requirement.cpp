/*
 * Clamps a need's current amount against a maximum read afresh from its stat, and reports sets and
 * maximum changes as events.
 */
#include "model/stats/requirement.h"

namespace greyfen::StatsSystem {

Requirement::Requirement(std::string Name, engine::Color color, FormulaStat& maxValueStat, TickEvent onTickMethod)
    : OnTickMethod(std::move(onTickMethod)), Name(std::move(Name)), Color(color), _maxValue(&maxValueStat) {
    if (FullDefault) SetCurrentValue(_maxValue->Value());
    _maxValue->OnStatValueChanged.Add(this, &Requirement::OnMaximumChanged);
}

void Requirement::SetCurrentValue(float value) {
    const float maximum = _maxValue->Value();
    // With a maximum of 0, a value of 0 lands here as an overflow, while -5 goes on to the zero
    // branch.
    if (value >= maximum) {
        _currentValue = maximum;
        OnCurrentValueOverflow.Raise(*this);
    } else if (value <= 0) {
        _currentValue = 0;
        OnCurrentValueZero.Raise(*this);
    } else {
        _currentValue = value;
    }
    OnCurrentValueChanged.Raise(*this);
}

// Passes the news on; the current amount stays as it is until the next set.
void Requirement::OnMaximumChanged(ModifiableStat&) { OnMaxValueChanged.Raise(*this); }

}  // namespace greyfen::StatsSystem
