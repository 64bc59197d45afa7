#pragma once

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "model/stats/stat_modifier.h"

#include <string>
#include <vector>

namespace greyfen::StatsSystem {

using ModifierList = std::vector<StatModifierPtr>;

/// A number that items, buffs, perks, zones or levels can change: a base value and a list of modifiers kept
/// sorted by their order. The final value is recomputed over the whole list whenever the base or the list
/// changes, and announced with the stat itself. Reading the value never recomputes.
///
/// Stats are objects with an identity: they are neither copied nor moved, and a handler that a stat puts on
/// another stat's events is dropped once the listening stat is gone.
class ModifiableStat : public engine::Object {
public:
    ModifiableStat();
    /// Computes nothing: the value stays 0 until the first change.
    explicit ModifiableStat(std::string name);
    ModifiableStat(std::string name, float baseValue);
    ~ModifiableStat() override = default;

    /// Raised after every change of the list; the stat's own recomputation is its first listener.
    engine::Event<const ModifierList&> OnModifiersListChanged;
    /// Raised after every recomputation and every direct set of the value.
    engine::Event<ModifiableStat&> OnStatValueChanged;

    /// The key name ("Stealth", "Accuracy"); empty when none was given.
    std::string name;

    float BaseValue() const { return _baseValue; }
    /// Stores the base and recomputes.
    void SetBaseValue(float value);

    /// The last final value.
    float Value() const { return _value; }
    /// Stores a final value and announces it, without recomputing: it lasts until the next base or list
    /// change. Currencies and other counters without modifiers are held this way.
    void SetValue(float value);

    const ModifierList& statModifiers() const { return _statModifiers; }
    /// Whether the list holds this very modifier.
    bool HasModifier(const StatModifier& modifier) const;

    /// Appends the modifier (the same object may be added twice and then counts twice), sorts the list and
    /// announces it.
    virtual void AddModifier(StatModifierPtr mod);
    /// Removes the first entry that is this very object; false, and nothing raised, when there is none.
    virtual bool RemoveModifier(const StatModifier& mod);
    /// Removes, from the last entry to the first, every entry whose source is alive and is the given one,
    /// announcing each removal. A modifier whose source is gone stays.
    virtual bool RemoveAllModifiersFromSource(const engine::Object* source);
    /// -1, 0 or 1 by order.
    virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;
    /// Computes the final value from the base and the list, stores and announces it.
    virtual void CalculateFinalValue();
    /// The stat's rich text for stat panels and tooltips.
    virtual std::string GetDescription() const;

    /// Removes every entry from the last to the first, announcing each removal.
    void RemoveAllModifiers();
    /// Recomputes, then returns the value.
    float GetValue();

    ModifiableStat(const ModifiableStat&) = delete;
    ModifiableStat& operator=(const ModifiableStat&) = delete;

protected:
    float _baseValue = 0;
    float _value = 0;

private:
    void OnListChanged(const ModifierList& list);
    void Announce();

    ModifierList _statModifiers;
};

}  // namespace greyfen::StatsSystem
