/*
 * Turns a base value and an ordered list of modifiers into a final value and announces it to
 * listeners. Adding or removing a modifier raises OnModifiersListChanged, to which the stat itself
 * listens, and that recalculates the value; setting the base recalculates directly. Listeners run
 * in the middle of these calls and may change the list again, which the removal loops allow for.
 */
#include "model/stats/modifiable_stat.h"

#include "core/text/number_text.h"
#include "model/stats/formula_stat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace greyfen::StatsSystem {
namespace {

// A difference with no decimals when it is whole, else with one.
std::string DifferenceText(float difference) {
    if (difference == std::trunc(difference)) return fmt::format("{:.0f}", difference);
    return fmt::format("{:.1f}", difference);
}

}  // namespace

// This subscription is what makes list changes reach the value. The other constructors delegate
// down to this one, so they have it too.
ModifiableStat::ModifiableStat() { OnModifiersListChanged.Add(this, &ModifiableStat::OnListChanged); }

ModifiableStat::ModifiableStat(std::string name) : ModifiableStat() { this->name = std::move(name); }

ModifiableStat::ModifiableStat(std::string name, float baseValue) : ModifiableStat(std::move(name)) {
    _baseValue = baseValue;
    CalculateFinalValue();
}

void ModifiableStat::SetBaseValue(float value) {
    _baseValue = value;
    CalculateFinalValue();
}

// Overrides the result only; base and modifiers stay, so the next recalculation replaces the value
// set here.
void ModifiableStat::SetValue(float value) {
    _value = value;
    Announce();
}

bool ModifiableStat::HasModifier(const StatModifier& modifier) const {
    return std::any_of(_statModifiers.begin(), _statModifiers.end(),
                       [&](const StatModifierPtr& entry) { return entry.get() == &modifier; });
}

void ModifiableStat::AddModifier(StatModifierPtr mod) {
    if (!mod) return;
    _statModifiers.push_back(std::move(mod));
    // Only Order decides the place. std::sort promises nothing about entries of equal Order, so
    // kinds that must apply one after the other need different Orders.
    std::sort(_statModifiers.begin(), _statModifiers.end(),
              [this](const StatModifierPtr& a, const StatModifierPtr& b) { return CompareModifierOrder(*a, *b) < 0; });
    OnModifiersListChanged.Raise(_statModifiers);
}

bool ModifiableStat::RemoveModifier(const StatModifier& mod) {
    // Compares addresses, so an equal modifier in another object does not match, and one call
    // takes out one entry at most.
    const auto found = std::find_if(_statModifiers.begin(), _statModifiers.end(),
                                    [&](const StatModifierPtr& entry) { return entry.get() == &mod; });
    if (found == _statModifiers.end()) return false;
    _statModifiers.erase(found);
    OnModifiersListChanged.Raise(_statModifiers);
    return true;
}

bool ModifiableStat::RemoveAllModifiersFromSource(const engine::Object* source) {
    if (!source) return false;
    bool removed = false;
    // Going backwards, an erase shifts only entries already visited. Each removal is announced
    // separately, so the stat recalculates after every one.
    for (auto index = _statModifiers.size(); index-- > 0;) {
        if (index >= _statModifiers.size()) continue;  // a listener shortened the list meanwhile
        const engine::Object* owner = _statModifiers[index]->Source.Get();
        if (!owner || owner != source) continue;
        _statModifiers.erase(_statModifiers.begin() + static_cast<std::ptrdiff_t>(index));
        removed = true;
        OnModifiersListChanged.Raise(_statModifiers);
    }
    return removed;
}

int ModifiableStat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
    if (a.Order < b.Order) return -1;
    if (a.Order > b.Order) return 1;
    return 0;
}

void ModifiableStat::CalculateFinalValue() {
    float value = _baseValue;
    float sum = 0;
    // Modifiers apply in list order, each to the result so far. Base 100 with Flat 20, PercentAdd
    // 0.1 and 0.2, then PercentMult 0.5 gives 120, then 156, then 234.
    for (std::size_t index = 0; index < _statModifiers.size(); ++index) {
        const StatModifier& mod = *_statModifiers[index];
        switch (mod.Type) {
            case StatModType::PercentMult:
                value *= 1 + mod.CurrentValue;
                break;
            case StatModType::PercentAdd:
                sum += mod.CurrentValue;
                // Neighbouring PercentAdd entries are summed and applied together when their run
                // ends: 0.1 and 0.2 give a factor of 1.3. Another kind between them splits the
                // run, and the factors become 1.1 and 1.2.
                if (index + 1 == _statModifiers.size() || _statModifiers[index + 1]->Type != StatModType::PercentAdd) {
                    value *= 1 + sum;
                    sum = 0;
                }
                break;
            case StatModType::Flat:
                value += mod.CurrentValue;
                break;
            default:
                break;  // an unknown kind has no effect
        }
    }
    _value = value;
    Announce();
}

std::string ModifiableStat::GetDescription() const {
    // A formula of modified attributes carries float noise (5.1499996 for 5.15): two decimals are what a
    // reader of the value wants.
    if (dynamic_cast<const FormulaStat*>(this))
        return fmt::format("<color=white>{}</color>", RoundedNumberText(_value, 2));
    const float difference = _value - _baseValue;
    if (difference > 0) return " <color=green>+" + DifferenceText(difference) + "</color>";
    // The number brings its own minus sign, unlike the plus above: -2.5 shows as -2.5, and 3 as
    // +3. An unmodified stat gives an empty text.
    if (difference < 0) return " <color=red>" + DifferenceText(difference) + "</color>";
    return {};
}

void ModifiableStat::RemoveAllModifiers() {
    // Listeners are told after each removal, so they see every shorter list down to the empty one.
    while (!_statModifiers.empty()) {
        _statModifiers.pop_back();
        OnModifiersListChanged.Raise(_statModifiers);
    }
}

// Reading this way also recalculates and announces, so listeners run and a value from SetValue is
// lost.
float ModifiableStat::GetValue() {
    CalculateFinalValue();
    return _value;
}

void ModifiableStat::OnListChanged(const ModifierList&) { CalculateFinalValue(); }

void ModifiableStat::Announce() { OnStatValueChanged.Raise(*this); }

}  // namespace greyfen::StatsSystem
