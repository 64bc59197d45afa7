#pragma once

#include "engine/render/color.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "model/stats/formula_stat.h"

#include <functional>
#include <string>

namespace greyfen::StatsSystem {

/// The tick method of a need, which its owner's tick routine invokes once per tick.
using TickEvent = std::function<void()>;

/// A need such as health, hunger, thirst or stamina: a current amount kept between 0 and a formula maximum
/// by its clamped set. It is not a stat. The maximum belongs to the owner's stat block, which keeps it alive
/// as long as the need.
class Requirement : public engine::Object {
public:
    /// Fills the need to its maximum (as FullDefault is true) and follows the maximum's changes.
    Requirement(std::string Name, engine::Color color, FormulaStat& maxValueStat, TickEvent onTickMethod);
    ~Requirement() override = default;

    engine::Event<Requirement&> OnCurrentValueChanged;
    engine::Event<Requirement&> OnMaxValueChanged;
    /// A clamped set was given 0 or less while the maximum was above it.
    engine::Event<Requirement&> OnCurrentValueZero;
    /// A clamped set was given the maximum or more.
    engine::Event<Requirement&> OnCurrentValueOverflow;

    TickEvent OnTickMethod;
    bool FullDefault = true;
    std::string Name;
    engine::Color Color;

    float CurrentValue() const { return _currentValue; }
    float TickRate() const { return _tickRate; }
    void SetTickRate(float seconds) { _tickRate = seconds; }
    FormulaStat& maxValue() const { return *_maxValue; }

    /// Clamps into 0 .. maximum (the maximum tested first), raising overflow or zero, then the change.
    void SetCurrentValue(float value);
    void ChangeCurrentValue(float deltaValue) { SetCurrentValue(_currentValue + deltaValue); }
    void ChangeCurrentValueRPC(float deltaValue) { ChangeCurrentValue(deltaValue); }
    /// Stores the value as it is, without clamp or event (loading stored needs).
    void SetCurrentValueWithoutRestrictions(float value) { _currentValue = value; }

    Requirement(const Requirement&) = delete;
    Requirement& operator=(const Requirement&) = delete;

private:
    void OnMaximumChanged(ModifiableStat& maximum);

    float _currentValue = 0;
    float _tickRate = 1;
    FormulaStat* _maxValue;
};

}  // namespace greyfen::StatsSystem
